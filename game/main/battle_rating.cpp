#include "game/main/battle_rating.h"

#include "game/battle/battle_state.h"
#include "game/battle/tank.h"
#include "game/main/screen_trace.h"
#include "game/scenes/battle_clear.h"
#include "media/game_clock.h"

// Row 10 starts above its second limit, so ranks 2 and 3 cannot be earned
// on stage 10.
const int ClearTimeLimits[kStageCount][kClearTimeLimitCount] = {
    {15, 20, 25, 30},     {30, 40, 50, 60},     {15, 25, 35, 45},     {20, 25, 35, 45},
    {90, 105, 150, 180},  {90, 105, 150, 180},  {90, 105, 150, 180},  {120, 135, 150, 180},
    {120, 135, 150, 180}, {105, 120, 165, 195}, {150, 105, 150, 180}, {80, 105, 150, 180},
    {80, 105, 150, 180},  {300, 320, 345, 360}, {180, 225, 245, 325},
};

namespace {

constexpr int kLastStage = kStageCount - 1;
constexpr int kTooSlow = 5;
constexpr int kWorstRank = 4;
// Stage 3 asks less of the aim for its bonus.
constexpr int kLenientAimStage = 3;

// The first limit the clear stayed strictly under gives its rank 1..4;
// none gives kTooSlow.
int TimeRank(int stage, int seconds) {
  for (int k = 0; k < kClearTimeLimitCount; ++k) {
    if (seconds < ClearTimeLimits[stage][k]) return k + 1;
  }
  return kTooSlow;
}

// value x 100 / whole, a whole of 0 counting as 1.
int Percentage(int value, int whole) { return value * 100 / (whole == 0 ? 1 : whole); }

bool EarnsBonus(int stage, int hit, int life) {
  const int hit_needed = stage == kLenientAimStage ? 60 : 90;
  return hit >= hit_needed && life >= 85;
}

// A record gives way to a clear of a better rank, or to one at least as fast
// whatever its rank.
void UpdateStageRecord(int stage, int time, int rank) {
  StageClearRecord& record = StageRecord[stage];
  if (record.time == 0 || record.rank > rank || time <= record.time) {
    record = {time, CurrentCharacter, rank};
  }
}

}  // namespace

BattleGrade GradeBattle(int stage, int ms, int shots, int hits, int life, int max_life) {
  BattleGrade grade{TimeRank(stage, ms / 1000), Percentage(hits, shots), Percentage(life, max_life)};
  if (EarnsBonus(stage, grade.hitPercent, grade.lifePercent)) --grade.rank;
  // After the bonus, so that a too slow clear ends at the worst rank either way.
  if (grade.rank == kTooSlow) grade.rank = kWorstRank;
  return grade;
}

int RateBattle(int stage) {
  const ScreenTrace trace("RateBattle", stage);
  const int time = GetGClock();
  const BattleGrade grade = GradeBattle(stage, time, ShotCount, HitCount, Tanks[0].life, Tanks[0].maxLife);
  const int answer = RunBattleClear(grade.rank, grade.hitPercent, grade.lifePercent);
  UpdateStageRecord(stage, time, grade.rank);
  // After the last stage the title's continue entry shows stage 0's record
  // and continuing starts with stage 1.
  if (stage == kLastStage) {
    LastPlay = {StageRecord[0].time, StageRecord[0].type, 0};
  } else {
    LastPlay = {time, CurrentCharacter, stage};
  }
  if (answer != -99 && stage == kLastStage) AllCleared = 1;
  WriteSaveData();
  return trace.Leave(answer);
}
