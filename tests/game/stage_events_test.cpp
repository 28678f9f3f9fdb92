/*
 * Tests UpdateStageEvent, which is called once a frame and works on the global StageEvent record.
 * A column of -1 means that the event is waiting: its timer counts down, and at the end the update
 * draws random numbers and places a column among the tanks. The same timer then counts the running
 * time while the column rests and creeps, until the end sets the column back to -1 with a new
 * wait. The tests script the random numbers, choose CurrentTank, and compare the record, the
 * sounds and the drawn pixels.
 */
#include "game/battle/stage_events.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "battle_view_fixture.h"
#include "game/battle/battle_resources.h"
#include "game/battle/battle_state.h"
#include "media/sound_slots.h"
#include "platform/clock.h"
#include "platform/screen.h"
#include "platform/test_seams.h"

namespace {

class StageEventTest : public BattleViewTest {
 protected:
  void SetUp() override {
    BattleViewTest::SetUp();
    OpenEffects();
    // Two living tanks whose mean x is 800.
    TankCount = 2;
    Tanks[0] = Tank{};
    Tanks[1] = Tank{};
    Tanks[0].x = 700;
    Tanks[1].x = 900;
    Tanks[0].state = Tanks[1].state = 2;
    Tanks[0].shownLife = Tanks[1].shownLife = 100;
    PlayerSideTanks[0] = 0;
    PlayerSideCount = 1;
    EnemySideTanks[0] = 1;
    EnemySideCount = 1;
    MapWidth = 1600;
    MapHeight = 500;
    CameraX = 300;
    // Must not be 0: ColumnTilesAndCells shows that the camera's y is left out, and a 0 would hide
    // the difference.
    CameraY = 100;
  }

  static bool Playing(int entry) { return CheckGSound(SoundTable[entry]) == 1; }
};

bool SameEvent(const StageEventRecord& a, const StageEventRecord& b) {
  return a.kind == b.kind && a.column == b.column && a.timer == b.timer && a.creepTimer == b.creepTimer &&
         a.creepTarget == b.creepTarget;
}

// Prints the fields in the order the case table writes them, so a failure can be read against its
// row.
std::string Describe(const StageEventRecord& e) {
  return "{" + std::to_string(e.kind) + ", " + std::to_string(e.column) + ", " + std::to_string(e.timer) + ", " +
         std::to_string(e.creepTimer) + ", " + std::to_string(e.creepTarget) + "}";
}

// A start draws three numbers in this order: the rest (15 + draw), the target (column - 20 + draw)
// and the running time (1800 + draw), so 10, 30 and 100 at column 800 give 25, 810 and 1900. In
// stages 13 and 14 the kind is drawn before them, and draws 0 to 3 give kinds 1, 2, 3 and 1. An
// end draws one number for the wait, 150 + draw. On tank 0's turn the record stands still.
TEST_F(StageEventTest, EventCycle) {
  struct Case {
    const char* name;
    int stage;
    int current;
    StageEventRecord before;
    std::vector<int> draws;
    int frames;
    StageEventRecord after;
  } cases[] = {
      {"waiting on tank 0's turn", 10, 0, {1, -1, 1, 0, 0}, {}, 5, {1, -1, 1, 0, 0}},
      {"running on tank 0's turn", 11, 0, {2, 810, 1, 1, 820}, {}, 5, {2, 810, 1, 1, 820}},
      {"a stage without events", 10, 1, {0, -1, 0, 0, 0}, {}, 5, {0, -1, 0, 0, 0}},
      {"waiting counts down", 10, 1, {1, -1, 9, 0, 0}, {}, 5, {1, -1, 4, 0, 0}},
      {"start at the tanks' centre", 10, 1, {1, -1, 1, 0, 0}, {10, 30, 100}, 1, {1, 800, 1900, 25, 810}},
      {"start with the longest draws", 12, 2, {3, -1, 1, 0, 0}, {60, 40, 900}, 1, {3, 800, 2700, 75, 820}},
      {"stage 13 draws 0: fire wall", 13, 1, {2, -1, 1, 0, 0}, {0, 0, 0, 0}, 1, {1, 800, 1800, 15, 780}},
      {"stage 13 draws 1: tornado", 13, 1, {1, -1, 1, 0, 0}, {1, 0, 0, 0}, 1, {2, 800, 1800, 15, 780}},
      {"stage 14 draws 2: fog", 14, 1, {1, -1, 1, 0, 0}, {2, 0, 0, 0}, 1, {3, 800, 1800, 15, 780}},
      {"stage 14 draws 3: fire wall", 14, 1, {2, -1, 1, 0, 0}, {3, 0, 0, 0}, 1, {1, 800, 1800, 15, 780}},
      {"end waits 150 frames", 10, 1, {1, 805, 1, 5, 810}, {0}, 1, {1, -1, 150, 5, 810}},
      {"end waits 450 frames", 11, 1, {2, 805, 1, 5, 810}, {300}, 1, {2, -1, 450, 5, 810}},
      {"resting", 10, 1, {1, 800, 100, 4, 803}, {}, 3, {1, 800, 97, 1, 803}},
      {"creeps 1 px a frame", 10, 1, {1, 800, 100, 1, 803}, {}, 2, {1, 802, 98, -1, 803}},
      {"creeps left", 10, 1, {1, 800, 100, 0, 790}, {}, 4, {1, 796, 96, -4, 790}},
      {"on the target it draws anew", 10, 1, {1, 800, 100, 1, 803}, {0, 40}, 3, {1, 803, 97, 15, 823}},
  };
  for (const Case& c : cases) {
    StageEvent = c.before;
    CurrentTank = c.current;
    platform::test::ScriptRandom(c.draws);
    for (int f = 0; f < c.frames; ++f) UpdateStageEvent(c.stage);
    EXPECT_TRUE(SameEvent(StageEvent, c.after)) << c.name << ": " << Describe(StageEvent);
    // A number left over means that the update drew fewer than the case lists, even if the record
    // happens to match.
    EXPECT_EQ(platform::test::ScriptedRandomLeft(), 0) << c.name;
    // A started event loops its sound, which would otherwise play on into the next case.
    StopGSound(-1);
  }
}

// Over many frames of real draws: the column rests until its rest time
// is out, creeps 1 px a frame toward its target, and on the target draws a
// rest of 15..75 frames and a target within 20 px.
TEST_F(StageEventTest, ARunningColumnRestsAndCreepsWithinTwentyPixels) {
  // The running time of 3000 outlasts the 2000 frames of the loop, so the event can't end and set
  // the column to -1.
  StageEvent = {kStageEventTornado, 800, 3000, 0, 0};
  CurrentTank = 1;
  PlaceStageEventColumn();
  int draws = 0;
  int moves = 0;
  for (int f = 0; f < 2000; ++f) {
    const StageEventRecord before = StageEvent;
    UpdateStageEvent(11);
    const int step = StageEvent.column - before.column;
    if (step != 0) {
      ++moves;
      // The rest is counted down before the step is decided, so a record showing 1 already moves
      // in the next frame.
      ASSERT_LE(before.creepTimer - 1, 0) << f;
      ASSERT_EQ(step, before.creepTarget > before.column ? 1 : -1) << f;
    }
    // Any value but one less means a new draw. The two can't be confused: a draw comes when the
    // timer is at 0 or below, and a new rest is at least 15.
    if (StageEvent.creepTimer != before.creepTimer - 1) {
      ++draws;
      ASSERT_EQ(StageEvent.column, before.creepTarget) << f;
      ASSERT_TRUE(StageEvent.creepTimer >= 15 && StageEvent.creepTimer <= 75) << f;
      ASSERT_LE(std::abs(StageEvent.creepTarget - StageEvent.column), 20) << f;
    } else {
      ASSERT_EQ(StageEvent.creepTarget, before.creepTarget) << f;
    }
  }
  // The longest cycle is about 75 frames of rest and 20 of creeping, so 2000 frames hold some 21
  // draws even at the slowest.
  EXPECT_GT(draws, 10);
  EXPECT_GT(moves, 10);
}

TEST_F(StageEventTest, StartLoopsTheKindsSoundAndEndStopsIt) {
  platform::test::UseRealClock();  // the sounds play in real time
  StageEvent = {kStageEventFireWall, -1, 1, 0, 0};
  CurrentTank = 1;
  UpdateStageEvent(10);
  EXPECT_TRUE(Playing(kSoundFireWall));
  platform::Sleep(150);  // three times the sound's length
  EXPECT_TRUE(Playing(kSoundFireWall));
  EXPECT_FALSE(Playing(kSoundTornado));
  // With the column placed, a timer of 1 runs out in the next update, which ends the event and its
  // sound.
  StageEvent.timer = 1;
  UpdateStageEvent(10);
  EXPECT_FALSE(Playing(kSoundFireWall));

  // Fog has no sound.
  StageEvent = {kStageEventFog, -1, 1, 0, 0};
  UpdateStageEvent(12);
  EXPECT_FALSE(Playing(kSoundFireWall));
  EXPECT_FALSE(Playing(kSoundTornado));
}

// The end must skip a slot of -1. StopGSound(-1), with which other tests here silence everything,
// would also cut off the unrelated loop.
TEST_F(StageEventTest, AnEventSoundThatDidNotLoadStopsNoOtherSound) {
  PlayGSound(SoundTable[kSoundEnemyDeath], kGSoundLoop);
  FreeGSound(SoundTable[kSoundTornado]);
  SoundTable[kSoundTornado] = -1;
  StageEvent = {kStageEventTornado, 800, 1, 5, 810};
  CurrentTank = 1;
  UpdateStageEvent(11);
  EXPECT_EQ(StageEvent.column, -1);
  EXPECT_TRUE(Playing(kSoundEnemyDeath));
}

// The column's tiles from screen y MapHeight - 72 upward, the camera's y
// not subtracted, each the next cell after 15 - FrameCount mod 16.
TEST_F(StageEventTest, ColumnTilesAndCells) {
  for (int kind : {kStageEventFireWall, kStageEventTornado}) {
    platform::ClearDrawScreen();
    StageEvent = {kind, 800, 100, 50, 800};
    // On tank 0's turn the column is still drawn but doesn't creep, so it stays at 800.
    CurrentTank = 0;
    // 21 mod 16 is 5, and 15 - 5 is 10. The seven tiles run on from there and wrap from cell 15 to
    // cell 0.
    FrameCount = 21;  // first cell 10
    UpdateStageEvent(13);
    // 800 - 300 - 44 = 456. The column is 88 pixels wide and covers screen x 456 to 543, which the
    // two checks after the loop bound on either side.
    const int left = 800 - CameraX - 44;
    const int tops[] = {428, 356, 284, 212, 140, 68, -4};
    const int cells[] = {10, 11, 12, 13, 14, 15, 0};
    for (int k = 0; k < 7; ++k) {
      // Samples the middle of a 72 pixel tile. The top tile begins at -4, above the screen, so row
      // 0 is read instead.
      const int y = tops[k] < 0 ? 0 : tops[k] + 36;
      EXPECT_EQ(Pixel(left, y), ColumnCell565(kind, cells[k])) << kind << " tile " << k;
      EXPECT_EQ(Pixel(left + 87, y), ColumnCell565(kind, cells[k])) << kind << " tile " << k;
    }
    EXPECT_EQ(Pixel(left - 1, 300), 0);
    EXPECT_EQ(Pixel(left + 88, 300), 0);
  }
}

TEST_F(StageEventTest, NoColumnInTheStartFrameNorForFog) {
  platform::ClearDrawScreen();
  CurrentTank = 1;
  StageEvent = {kStageEventFireWall, -1, 1, 0, 0};
  // The rest becomes 15 and the target 800 - 20 + 20 = 800, so the second update finds the column
  // where the first one put it.
  platform::test::ScriptRandom({0, 20, 0});  // column stays at 800
  UpdateStageEvent(10);
  ASSERT_EQ(StageEvent.column, 800);
  EXPECT_EQ(Pixel(800 - CameraX, 300), 0);
  UpdateStageEvent(10);
  EXPECT_NE(Pixel(800 - CameraX, 300), 0);

  platform::ClearDrawScreen();
  StageEvent = {kStageEventFog, 800, 100, 50, 800};
  UpdateStageEvent(12);
  EXPECT_EQ(Pixel(800 - CameraX, 300), 0);
  StopGSound(-1);
}

}  // namespace
