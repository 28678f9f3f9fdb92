// Tanks on the ground: turning, the slope under them, one step of walking
// and the tank box.
#include "game/battle/movement.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "battle_map_fixture.h"
#include "game/battle/battle_state.h"
#include "game/battle/stage_map.h"

namespace {

using MovementTest = BattleMapTest;

constexpr int kGround = 600;  // the row a level tank stands on

bool SameRecord(const Tank& a, const Tank& b) { return std::memcmp(&a, &b, sizeof(Tank)) == 0; }

struct StepCase {
  const char* name;
  // The ground's top row by how far a column lies ahead of the tank (0 its
  // own column, negative behind it).
  std::function<int(int)> top;
  int probe;  // MoveStep's answer with keep 0
  int y;      // where the tank stands after the step with keep 1
  int tilt;
};

const StepCase kStepCases[] = {
    {"flat", [](int) { return kGround; }, 1, kGround, 2},
    {"a wall too high", [](int a) { return a >= 4 ? kGround - 8 : kGround; }, 0, kGround, 2},
    // A post of 8 right ahead; the wall probe, 4 pixels ahead, looks
    // through the gap behind it, and a plateau follows.
    {"a climb of 8",
     [](int a) { return a == 2 || a == 3 || a >= 5 ? kGround - 8 : kGround; }, 2, kGround - 8, 3},
    {"a drop just within the tests", [](int a) { return a > 0 ? kGround + a * 7 / 2 : kGround; }, 3, kGround + 7, 0},
    {"a drop just beyond the tests", [](int a) { return a > 0 ? kGround + 4 * a : kGround; }, -99, kGround - 8, 2},
};

TEST_F(MovementTest, AStepClimbsEightAndDropsSevenAndAProbeChangesNothing) {
  for (const int dir : {1, -1}) {
    for (const StepCase& c : kStepCases) {
      SCOPED_TRACE(std::string(c.name) + (dir == 1 ? ", left" : ", right"));
      const int x0 = dir == 1 ? 300 : 600;
      BattleTerrain terrain(900, 700);
      for (int x = 0; x < terrain.Width(); ++x) terrain.Ground(x, x + 1, c.top(dir == 1 ? x0 - x : x - x0));
      FreeMapImages();
      LoadMap(0, terrain);
      const int t = PlaceTank(0, 0, x0, kGround);
      Tanks[t].facing = dir;
      Tanks[t].slope = 1;
      Tanks[t].tilt = 2;
      const Tank before = Tanks[t];

      EXPECT_EQ(MoveStep(t, dir, 0), c.probe);
      EXPECT_TRUE(SameRecord(Tanks[t], before));
      EXPECT_EQ(MoveStep(t, dir, 0), c.probe);  // and again: nothing moved
      EXPECT_TRUE(SameRecord(Tanks[t], before));

      EXPECT_EQ(MoveStep(t, dir, 1), c.probe == 0 ? 0 : 1);
      EXPECT_EQ(Tanks[t].x, c.probe == 0 ? x0 : x0 - 2 * dir);
      EXPECT_EQ(Tanks[t].y, c.y);
      EXPECT_EQ(Tanks[t].tilt, c.tilt);
      EXPECT_EQ(Tanks[t].state, c.probe == -99 ? 0 : 2);
    }
  }
}

TEST_F(MovementTest, TanksKeepTwentyPixelsFromTheSides) {
  BattleTerrain terrain(900, 700);
  terrain.Ground(0, 900, kGround);
  LoadMap(0, terrain);
  struct Case {
    int x, dir, moved;
  } cases[] = {{20, 1, 0}, {21, 1, 1}, {880, -1, 0}, {879, -1, 1}, {20, -1, 1}, {880, 1, 1}};
  for (const Case& c : cases) {
    const int t = PlaceTank(0, 0, c.x, kGround);
    Tanks[t].facing = c.dir;
    EXPECT_EQ(MoveStep(t, c.dir, 0), c.moved) << c.x << " " << c.dir;
    EXPECT_EQ(MoveStep(t, c.dir, 1), c.moved) << c.x << " " << c.dir;
  }
}

TEST_F(MovementTest, TheSlopeSetsTheTiltPose) {
  // Per case, where the first ground lies under the front and the back
  // probe (6: none within -5..5 of the tank's row).
  struct Case {
    int front, back;
    int slope, tilt;
  } cases[] = {{-5, 6, -11, 4}, {-5, 3, -8, 4}, {-5, 2, -7, 3}, {-3, 0, -3, 3}, {-2, 0, -2, 2}, {0, 0, 0, 2},
               {2, 0, 2, 2},    {3, 0, 3, 1},   {6, -1, 7, 1},  {6, -2, 8, 0},  {6, -5, 11, 0}};
  const auto column_top = [](int offset) { return offset == 6 ? 700 : kGround + offset; };
  BattleTerrain terrain(900, 700);
  int x = 30;
  std::vector<int> xs;
  for (const Case& c : cases) {
    for (const int facing : {1, -1}) {
      xs.push_back(x);
      const int front = x - 7 * facing;
      const int back = x + 7 * facing;
      terrain.Ground(front, front + 1, column_top(c.front));
      terrain.Ground(back, back + 1, column_top(c.back));
      x += 30;
    }
  }
  LoadMap(0, terrain);
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const Case& c = cases[i / 2];
    const int t = PlaceTank(1, 0, xs[i], kGround);
    Tanks[t].facing = i % 2 == 0 ? 1 : -1;
    EXPECT_EQ(ProbeSlope(t), c.tilt) << "slope " << c.slope << " facing " << Tanks[t].facing;
    EXPECT_EQ(Tanks[t].slope, c.slope) << "facing " << Tanks[t].facing;
  }
}

TEST_F(MovementTest, TurningTwiceRestoresTiltAndSlope) {
  Tank& t = Tanks[2];
  t.facing = -1;
  t.tilt = t.shownTilt = 1;
  t.slope = t.shownSlope = 5;
  Log();
  EXPECT_EQ(ChangeDir(2, 0), 0);
  EXPECT_EQ(ChangeDir(2, -1), 0);
  EXPECT_EQ(ChangeDir(2, 1), 1);
  EXPECT_EQ(t.facing, 1);
  EXPECT_EQ(t.tilt, 3);
  EXPECT_EQ(t.shownTilt, 3);
  EXPECT_EQ(t.slope, -5);
  EXPECT_EQ(t.shownSlope, -5);
  EXPECT_EQ(ChangeDir(2, -1), 1);
  EXPECT_EQ(t.tilt, 1);
  EXPECT_EQ(t.slope, 5);
  EXPECT_EQ(Log(), (std::vector<std::string>{"change dir to: LEFT.", "change dir to: RIGHT."}));
}

TEST_F(MovementTest, TheTankBoxReachesSixteenPixelsEachWay) {
  Tank& t = Tanks[3];
  t.x = 500;
  t.y = 600;
  t.state = 2;
  struct Case {
    int x, y, hit;
  } cases[] = {{516, 584, 1}, {484, 616, 1}, {500, 600, 1}, {517, 600, 0},
               {483, 600, 0}, {500, 583, 0}, {500, 617, 0}};
  for (const Case& c : cases) EXPECT_EQ(HitTankBox(3, c.x, c.y), c.hit) << c.x << ", " << c.y;
  t.state = 99;
  EXPECT_EQ(HitTankBox(3, 500, 600), 0);
}

}  // namespace
