#pragma once
// The grade of a won battle: a clear rank from the play time against four
// time limits per stage, one better for an accurate and healthy win; the
// clear screen shows it, and the stage's record and the last play are
// updated and written.
#include "game/main/save_data.h"

constexpr int kClearTimeLimitCount = 4;

// Per stage index: the whole seconds under which a clear earns ranks 1 to 4.
extern const int ClearTimeLimits[kStageCount][kClearTimeLimitCount];

struct BattleGrade {
  int rank;  // 0 (best) .. 4
  int hitPercent;
  int lifePercent;
};

// The grade of a clear of stage 0..14 after ms of play, in which tank 0 fired
// shots bullets, hits of them reached a tank, and it kept life of max_life.
// No shot gives a hit percentage of 0; a max_life of 0 counts as 1.
BattleGrade GradeBattle(int stage, int ms, int shots, int hits, int life, int max_life);

// Grades the battle of stage 0..14 that was just won, from the stopped game
// clock, ShotCount, HitCount and tank 0's life; shows the clear screen,
// updates StageRecord, LastPlay and AllCleared, and writes "save.dat"
// (also when the clear screen answers -99). Returns the clear screen's
// answer: 1 to go on, -99 when the program must end.
int RateBattle(int stage);
