/*
 * Checks how a finished battle is turned into a rank, two percentages and a saved record.
 * GradeBattle is first tested on plain arguments. RateBattle takes only the stage and gets the
 * rest from the stopped clock, ShotCount, HitCount and tank 0, so EndBattle has to fill those
 * before it is called. Results are read back from the shown clear screen, from the StageRecord,
 * LastPlay and AllCleared globals, and from the bytes of "save.dat". Those records outlive a
 * single rating, so the loops that rate several battles call StartRecords before each case.
 */
#include "game/main/battle_rating.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "clear_screen_fixture.h"
#include "game/battle/battle_state.h"
#include "game/battle/tank.h"
#include "game/main/save_data.h"
#include "platform/test_seams.h"

namespace {

// The inputs of one rating: ms is the play time in milliseconds, while ClearTimeLimits holds
// seconds. Shots, hits and life are raw counts, and the percentages are derived from them.
struct BattleEnd {
  int stage;
  int ms;
  int shots;
  int hits;
  int life;
  int maxLife;
};

class BattleRatingTest : public ClearScreenTest {
 protected:
  void SetUp() override {
    ClearScreenTest::SetUp();
    ResetBattleState();
    StartRecords();
    // Every record written by a rating is expected to carry this type. The preloaded records use
    // type 1 or 3 instead, so a replaced record can be told from a kept one.
    CurrentCharacter = 2;
  }
  // The records of a game without "save.dat".
  void StartRecords() {
    std::remove((Directory() + "/save.dat").c_str());
    ReadSaveData();
  }
  static void EndBattle(const BattleEnd& end) {
    StopClockAt(end.ms);
    ShotCount = end.shots;
    HitCount = end.hits;
    Tanks[0].life = end.life;
    Tanks[0].maxLife = end.maxLife;
  }
  // Rates the battle with a key held, so the clear screen answers 1.
  void Rate(const BattleEnd& end) {
    ClearScript();
    EndBattle(end);
    HoldKey(SDL_SCANCODE_Z);
    EXPECT_EQ(RateBattle(end.stage), 1);
  }
  // Reads the first frame at full brightness, since the palette of a fading frame would not match.
  // The function returns a value, so it cannot use ASSERT; it adds a failure and returns an empty
  // reading instead.
  ClearScreenReading RateAndRead(const BattleEnd& end) {
    Rate(end);
    const ShownFrame* full = FirstFullFrame();
    if (full == nullptr) {
      ADD_FAILURE() << "no frame at full brightness";
      return {};
    }
    return ReadClearScreen(full->pixels, CurrentCharacter);
  }
  std::vector<std::uint8_t> SaveFile() const {
    std::ifstream file(Directory() + "/save.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
};

// The little-endian words of save.dat: LastPlay at 0, the stage records
// from 12 on, 12 bytes each, AllCleared at 192.
int WordAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  // Starts with the highest byte and shifts it up: 98 3A 00 00 (hex) gives 0x3A98, which is 15000.
  // A file that is too short makes at() throw instead of reading past the end.
  std::uint32_t word = 0;
  for (int i = 3; i >= 0; --i) word = word << 8 | bytes.at(offset + static_cast<std::size_t>(i));
  return static_cast<int>(word);
}
std::vector<int> SavedLastPlay(const std::vector<std::uint8_t>& bytes) {
  return {WordAt(bytes, 0), WordAt(bytes, 4), WordAt(bytes, 8)};
}
// Returns time, type and rank in that order. Stage 14 starts at 12 + 12 * 14 = 180 and so ends
// right where AllCleared begins, at 192.
std::vector<int> SavedRecord(const std::vector<std::uint8_t>& bytes, int stage) {
  const std::size_t at = 12 + 12 * static_cast<std::size_t>(stage);
  return {WordAt(bytes, at), WordAt(bytes, at + 4), WordAt(bytes, at + 8)};
}
int SavedAllCleared(const std::vector<std::uint8_t>& bytes) { return WordAt(bytes, 192); }

TEST(GradeBattle, TimeHitsAndLifeGiveTheRank) {
  struct Case {
    const char* name;
    BattleEnd end;
    BattleGrade grade;
  };
  // Without a bonus the rank is 1 plus the index of the first limit the time is strictly below, or
  // 4 when there is none. The bonus takes one off for at least 85 % life and 90 % hits (60 % on
  // stage 3), but only below the last limit. So 17.4 s on stage 0 misses 15, is under 20 and ranks
  // 2, or 1 with 95 % and 90 %. On stage 10, 150 s is below neither 150 nor 105, only below 180,
  // and ranks 4.
  const Case cases[] = {
      {"17.4 s on stage 0 with the bonus", {0, 17400, 20, 19, 90, 100}, {1, 95, 90}},
      {"160 s on stage 10", {10, 160000, 10, 5, 90, 100}, {4, 50, 90}},
      {"160 s on stage 10 with the bonus", {10, 160000, 10, 9, 90, 100}, {3, 90, 90}},
      {"too slow on stage 4", {4, 200000, 10, 5, 90, 100}, {4, 50, 90}},
      {"too slow on stage 4 with the bonus", {4, 200000, 10, 10, 100, 100}, {4, 100, 100}},
      {"exactly the first limit", {0, 15000, 10, 5, 90, 100}, {2, 50, 90}},
      {"just under the first limit", {0, 14999, 10, 5, 90, 100}, {1, 50, 90}},
      {"exactly the last limit", {0, 30000, 10, 5, 90, 100}, {4, 50, 90}},
      {"stage 3 bonus at 60 % and 85 %", {3, 22000, 5, 3, 85, 100}, {1, 60, 85}},
      {"stage 3 at 59 %", {3, 22000, 100, 59, 85, 100}, {2, 59, 85}},
      {"stage 0 at 60 %", {0, 17400, 5, 3, 85, 100}, {2, 60, 85}},
      {"stage 0 bonus at 90 % and 85 %", {0, 17400, 10, 9, 85, 100}, {1, 90, 85}},
      {"stage 0 at 89 %", {0, 17400, 100, 89, 90, 100}, {2, 89, 90}},
      {"stage 0 at 84 % life", {0, 17400, 10, 10, 84, 100}, {2, 100, 84}},
      {"no shot", {0, 17400, 0, 0, 100, 100}, {2, 0, 100}},
      // Row 10's limits: 150, 105, 150, 180.
      {"149 s on stage 10", {10, 149999, 10, 5, 90, 100}, {1, 50, 90}},
      {"149 s on stage 10 with the bonus", {10, 149000, 10, 10, 90, 100}, {0, 100, 90}},
      {"150 s on stage 10", {10, 150000, 10, 5, 90, 100}, {4, 50, 90}},
      {"150 s on stage 10 with the bonus", {10, 150000, 10, 10, 90, 100}, {3, 100, 90}},
      {"179 s on stage 10", {10, 179999, 10, 5, 90, 100}, {4, 50, 90}},
      {"179 s on stage 10 with the bonus", {10, 179999, 10, 10, 90, 100}, {3, 100, 90}},
      {"180 s on stage 10", {10, 180000, 10, 5, 90, 100}, {4, 50, 90}},
      {"180 s on stage 10 with the bonus", {10, 180000, 10, 10, 90, 100}, {4, 100, 90}},
      {"a max life of 0 counts as 1", {0, 17400, 10, 5, 0, 0}, {2, 50, 0}},
      {"whole percentages", {1, 35000, 3, 2, 2, 3}, {2, 66, 66}},
      {"the last stage", {14, 244999, 10, 5, 50, 100}, {3, 50, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BattleEnd& e = c.end;
    const BattleGrade grade = GradeBattle(e.stage, e.ms, e.shots, e.hits, e.life, e.maxLife);
    EXPECT_EQ(grade.rank, c.grade.rank);
    EXPECT_EQ(grade.hitPercent, c.grade.hitPercent);
    EXPECT_EQ(grade.lifePercent, c.grade.lifePercent);
  }
}

// The grade of the stopped clock, the shot and hit counts and tank 0 reaches
// the screen and the record.
TEST_F(BattleRatingTest, TheWorkedExamplesShowTheirRankAndPercentages) {
  struct Case {
    const char* name;
    BattleEnd end;
    int rank;
    const char* hit;
    const char* life;
  };
  // Percentages are padded to three places. 450 of 500 shows that life is measured against the
  // maximum, and 1 hit in 3 shots is cut to 33.
  const Case cases[] = {
      {"17.4 s on stage 0 with the bonus", {0, 17400, 20, 19, 90, 100}, 1, " 95%", " 90%"},
      {"160 s on stage 10 with the bonus", {10, 160000, 10, 9, 450, 500}, 3, " 90%", " 90%"},
      {"200 s on stage 4", {4, 200000, 3, 1, 7, 100}, 4, " 33%", "  7%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRecords();
    const ClearScreenReading shown = RateAndRead(c.end);
    EXPECT_EQ(shown.rank, c.rank);
    EXPECT_EQ(shown.hit, c.hit);
    EXPECT_EQ(shown.life, c.life);
    EXPECT_EQ(StageRecord[c.end.stage].rank, c.rank);
  }
}

TEST(ClearTimeLimits, KeepTheirTable) {
  // In seconds, one row per stage. The grade and record cases in this file count on these values,
  // so a changed limit can move their ranks too.
  const int expected[kStageCount][kClearTimeLimitCount] = {
      {15, 20, 25, 30},     {30, 40, 50, 60},     {15, 25, 35, 45},     {20, 25, 35, 45},
      {90, 105, 150, 180},  {90, 105, 150, 180},  {90, 105, 150, 180},  {120, 135, 150, 180},
      {120, 135, 150, 180}, {105, 120, 165, 195}, {150, 105, 150, 180}, {80, 105, 150, 180},
      {80, 105, 150, 180},  {300, 320, 345, 360}, {180, 225, 245, 325},
  };
  for (int stage = 0; stage < kStageCount; ++stage) {
    for (int k = 0; k < kClearTimeLimitCount; ++k) {
      EXPECT_EQ(ClearTimeLimits[stage][k], expected[stage][k]) << stage << ", " << k;
    }
  }
}

// Stage 2's limits are 15, 25, 35 and 45 s; no clear below earns the bonus.
TEST_F(BattleRatingTest, RecordGivesWayToABetterRankOrAClearAtLeastAsFast) {
  struct Case {
    const char* name;
    StageClearRecord before;
    int ms;
    StageClearRecord after;
  };
  // The first case shows that an all-zero record counts as none, although its time and rank are
  // both lower than the new ones. In the second, 30 s is under 35 and ranks 3, which beats 4
  // despite being slower. In the third, 20 s ranks 2, worse than 1, but the faster time wins.
  const Case cases[] = {
      {"no record", {0, 0, 0}, 30000, {30000, 2, 3}},
      {"better rank, slower", {20000, 1, 4}, 30000, {30000, 2, 3}},
      {"worse rank, faster", {30000, 1, 1}, 20000, {20000, 2, 2}},
      {"equal time, worse rank", {20000, 1, 1}, 20000, {20000, 2, 2}},
      {"slower, same rank", {21000, 1, 2}, 22000, {21000, 1, 2}},
      {"slower, worse rank", {16000, 1, 1}, 30000, {16000, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRecords();
    // Has to follow StartRecords, which would overwrite it.
    StageRecord[2] = c.before;
    Rate({2, c.ms, 10, 5, 50, 100});
    EXPECT_EQ(StageRecord[2].time, c.after.time);
    EXPECT_EQ(StageRecord[2].type, c.after.type);
    EXPECT_EQ(StageRecord[2].rank, c.after.rank);
    // The last play follows every clear.
    EXPECT_EQ(LastPlay.time, c.ms);
    EXPECT_EQ(LastPlay.type, 2);
    EXPECT_EQ(LastPlay.stage, 2);
    EXPECT_EQ(AllCleared, 0);
    const auto bytes = SaveFile();
    // Stops here on a wrong size, before words are read at fixed offsets.
    ASSERT_EQ(bytes.size(), 384u);
    EXPECT_EQ(SavedRecord(bytes, 2), (std::vector<int>{c.after.time, c.after.type, c.after.rank}));
    EXPECT_EQ(SavedLastPlay(bytes), (std::vector<int>{c.ms, 2, 2}));
    EXPECT_EQ(SavedAllCleared(bytes), 0);
  }
}

TEST_F(BattleRatingTest, TheLastStageLeavesStageZerosRecordAsTheLastPlayAndMarksAllCleared) {
  struct Case {
    const char* name;
    StageClearRecord stage0;
  };
  const Case cases[] = {{"with a stage-0 record", {17000, 3, 1}}, {"without one", {0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRecords();
    StageRecord[0] = c.stage0;
    // 200 s is past 180 but under 225, and 50 % hits earn no bonus, hence rank 2.
    Rate({14, 200000, 10, 5, 50, 100});
    EXPECT_EQ(StageRecord[14].time, 200000);
    EXPECT_EQ(StageRecord[14].rank, 2);
    // LastPlay takes stage 0's time and type, not the 200 s just played; without a stage-0 record
    // it becomes all zeros.
    EXPECT_EQ(LastPlay.time, c.stage0.time);
    EXPECT_EQ(LastPlay.type, c.stage0.type);
    EXPECT_EQ(LastPlay.stage, 0);
    EXPECT_EQ(AllCleared, 1);
    const auto bytes = SaveFile();
    ASSERT_EQ(bytes.size(), 384u);
    EXPECT_EQ(SavedLastPlay(bytes), (std::vector<int>{c.stage0.time, c.stage0.type, 0}));
    EXPECT_EQ(SavedRecord(bytes, 14), (std::vector<int>{200000, 2, 2}));
    EXPECT_EQ(SavedAllCleared(bytes), 1);
  }
}

TEST_F(BattleRatingTest, AClosedClearScreenOnTheLastStageStillWritesTheRecordsButNotAllCleared) {
  StageRecord[0] = {17000, 3, 1};
  // Rate is not used here, because it holds a key and expects the answer 1. The close is already
  // waiting when the clear screen starts, and the answer is -99.
  EndBattle({14, 100000, 10, 5, 50, 100});
  platform::test::InjectWindowClose();
  EXPECT_EQ(RateBattle(14), -99);
  EXPECT_EQ(AllCleared, 0);
  const auto bytes = SaveFile();
  ASSERT_EQ(bytes.size(), 384u);
  EXPECT_EQ(SavedRecord(bytes, 14), (std::vector<int>{100000, 2, 1}));
  EXPECT_EQ(SavedLastPlay(bytes), (std::vector<int>{17000, 3, 0}));
  EXPECT_EQ(SavedAllCleared(bytes), 0);
}

}  // namespace
