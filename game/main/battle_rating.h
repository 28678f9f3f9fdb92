#pragma once
// The grade of a won battle: a clear rank from the play time against four
// time limits per stage, one better for an accurate and healthy win; the
// clear screen shows it, and the stage's record and the last play are
// updated and written.
#include "game/main/save_data.h"

constexpr int kClearTimeLimitCount = 4;

// Per stage index: the whole seconds under which a clear earns ranks 1 to 4.
extern const int ClearTimeLimits[kStageCount][kClearTimeLimitCount];

// Grades the battle of stage 0..14 that was just won, from the stopped game
// clock, ShotCount, HitCount and tank 0's life; shows the clear screen,
// updates StageRecord, LastPlay and AllCleared, and writes "save.dat"
// (also when the clear screen answers -99). Returns the clear screen's
// answer: 1 to go on, -99 when the program must end.
int RateBattle(int stage);
