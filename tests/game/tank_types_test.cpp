// Setting up a tank for a battle and drawing the order of the start slots.
#include "game/battle/tank_types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "battle_map_fixture.h"
#include "platform/random.h"
#include "platform/test_seams.h"

namespace {

using TankTypesTest = BattleMapTest;

// With 0x5A in each byte, an int field that LoadTank skipped would read 0x5A5A5A5A and fail its
// check, so a field that is merely left alone is noticed too. The members of type 2 are added
// before LoadMap so that the sheets and sounds can be found.
TEST_F(TankTypesTest, LoadTankSetsEveryFieldOfItsTypeOnACleanRecord) {
  BattleTerrain terrain;
  terrain.Ground(0, terrain.Width(), 800);
  AddTankMembers(2);
  LoadMap(4, terrain);
  StartOrder[0] = 3;
  StartOrder[1] = 2;
  StartOrder[2] = 0;
  StartOrder[3] = 1;
  // Whatever an earlier battle left in the record, a damage number still
  // on show among it, must not carry over.
  std::memset(&Tanks[5], 0x5A, sizeof(Tank));
  Tanks[5].popupDamage = 321;
  Tanks[5].popupAge = 3;

  LoadTank(5, 2, 1, 1, 4);

  const Tank& t = Tanks[5];
  EXPECT_EQ(t.type, 2);
  EXPECT_EQ(t.controller, 1);
  EXPECT_EQ(t.side, 1);
  EXPECT_EQ(t.x, 800);  // stage 4, enemy side, slot StartOrder[5 mod 4] = 2
  EXPECT_EQ(t.y, 725);
  EXPECT_EQ(TankStage, 4);
  EXPECT_EQ(StartSlotCursor, 5);
  EXPECT_EQ(t.facing, -1);  // 800 is not right of 1601 / 2
  EXPECT_EQ(t.state, 0);
  EXPECT_EQ(t.aiTarget, -1);
  EXPECT_EQ(t.tilt, 2);
  EXPECT_EQ(t.shownTilt, 2);
  EXPECT_EQ(t.minAngle, 25);
  EXPECT_EQ(t.angle, 25);
  EXPECT_EQ(t.maxAngle, 55);
  EXPECT_EQ(t.maxLife, 990);
  EXPECT_EQ(t.life, 990);
  EXPECT_EQ(t.shownLife, 990);
  EXPECT_EQ(t.moveMax, 640);
  EXPECT_EQ(t.moveLeft, 640);
  EXPECT_EQ(t.shownMove, 640);
  EXPECT_EQ(t.moveNormal, 640);
  EXPECT_EQ(t.moveSpecial, 1280);
  EXPECT_EQ(t.maxPower, 48);
  EXPECT_EQ(t.delay, 540);
  EXPECT_EQ(t.drawDx, 64);
  EXPECT_EQ(t.drawDy, 78);
  // An empty item slot holds -1, not 0. A sheet or sound slot whose load failed holds -1 too, so
  // the next two loops ask for anything else.
  for (int item : t.items) EXPECT_EQ(item, -1);
  for (int sheet : t.poseSheets) EXPECT_NE(sheet, -1);
  for (int sound : TankSounds[5]) EXPECT_NE(sound, -1);

  // Everything else starts at zero.
  const int zeros[] = {t.aiState, t.aiSteps, t.aiMoved, t.aiPower, t.aiAngle, t.hitLanded, t.gotDamage,
                       t.special, t.anim, t.animCount, t.frame, t.slope, t.shownSlope, t.powered,
                       t.carried[0], t.carried[1], t.carried[2], t.doubleShot, t.tripleShot, t.volleys,
                       t.itemShot, t.teleportShot, t.stun, t.popupDamage, t.popupAge, t.power, t.lastPower,
                       t.powerMark, t.foeCount, t.foes[0], t.foes[3], t.bulletSprite, t.steps[0], t.steps[2],
                       t.trailX[0][0], t.trailY[2][8]};
  // The values carry no names here, so a failure gives its place in the list; longer arrays are
  // sampled at a few elements.
  for (std::size_t i = 0; i < std::size(zeros); ++i) EXPECT_EQ(zeros[i], 0) << "value " << i;
  EXPECT_EQ(t.charge, 0.0);
  EXPECT_EQ(t.vx[1], 0.0);
  EXPECT_EQ(t.vy[2], 0.0);
  EXPECT_EQ(t.damageText[0], '\0');
}

TEST_F(TankTypesTest, EachTypeLoadsItsOwnSheetsAndSounds) {
  struct Case {
    int type;
    int drawDy;
    int cells;
  } cases[] = {{0, 80, 26}, {1, 63, 27}, {2, 78, 27}, {3, 78, 26}, {4, 80, 5}, {5, 63, 12}, {6, 62, 12}};
  // The members of all seven types go in before the archive is opened once. The loads then follow
  // one another in record 0, each replacing the sheets and sounds of the last.
  for (const Case& c : cases) AddTankMembers(c.type);
  OpenArchive();
  MapWidth = 1600;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    LoadTank(0, c.type, 0, 0, 0);
    EXPECT_EQ(Tanks[0].drawDy, c.drawDy);
    for (int sheet : Tanks[0].poseSheets) EXPECT_NE(sheet, -1);
    for (int sound : TankSounds[0]) EXPECT_NE(sound, -1);
  }
  for (const std::string& line : Log()) EXPECT_EQ(line.find("can't"), std::string::npos) << line;
}

// No members are added, so each load fails and leaves -1. Life still comes out at 950: the type's
// numbers don't depend on the archive.
TEST_F(TankTypesTest, MissingMembersLeaveEmptySlotsAndTheTankStillLoads) {
  OpenArchive();
  MapWidth = 1600;
  LoadTank(1, 0, 0, 0, 0);
  for (int sheet : Tanks[1].poseSheets) EXPECT_EQ(sheet, -1);
  for (int sound : TankSounds[1]) EXPECT_EQ(sound, -1);
  EXPECT_EQ(Tanks[1].life, 950);
}

TEST_F(TankTypesTest, FacingFollowsTheMapsMiddle) {
  // Half the width is cut to a whole number: 1600 and 1601 both give 800, and x 800 is not right
  // of that, so the tank faces -1; 1599 gives 799 and turns it to 1.
  struct Case {
    int mapWidth;
    int facing;
  } cases[] = {{1600, -1}, {1601, -1}, {1599, 1}, {1598, 1}};  // stage 0, player side, slot 0 lies at x 800
  OpenArchive();
  for (const Case& c : cases) {
    MapWidth = c.mapWidth;
    StartOrder[0] = 0;
    LoadTank(0, 0, 0, 0, 0);
    ASSERT_EQ(Tanks[0].x, 800);
    EXPECT_EQ(Tanks[0].facing, c.facing) << c.mapWidth;
  }
}

TEST_F(TankTypesTest, OnlyAComputerBlackInTheLastStageHoldsItems) {
  // The first row meets all three conditions and each later row breaks one. Record 2 is reused, so
  // the later rows also show that items from an earlier load go back to -1.
  struct Case {
    int stage, type, controller;
    std::vector<int> items;
  } cases[] = {
      {14, 3, 1, {2, 2, 3, 3}},
      {14, 3, 0, {-1, -1, -1, -1}},
      {13, 3, 1, {-1, -1, -1, -1}},
      {14, 2, 1, {-1, -1, -1, -1}},
  };
  OpenArchive();
  MapWidth = 1600;
  for (const Case& c : cases) {
    LoadTank(2, c.type, c.controller, 1, c.stage);
    EXPECT_EQ(std::vector<int>(Tanks[2].items, Tanks[2].items + 4), c.items)
        << "stage " << c.stage << " type " << c.type << " controller " << c.controller;
  }
}

TEST_F(TankTypesTest, StartOrderIsAlwaysAPermutation) {
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    platform::SeedRandom(seed);
    ShuffleStartPositions();
    std::vector<int> order(StartOrder, StartOrder + 4);
    // Sorted, a permutation must read 0, 1, 2, 3; a repeated slot, which would put two tanks in
    // one place, leaves a gap.
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3})) << "seed " << seed;
  }
}

TEST_F(TankTypesTest, TakenSlotsAreDrawnAgainAndFourCountsAsZero) {
  // In the last row 3 is taken, the second 3 is drawn again, 4 becomes 0, the next 4 is refused
  // because 0 is gone, and 2 and 1 fill the rest: 3, 0, 2, 1.
  struct Case {
    std::vector<int> draws;
    std::vector<int> order;
  } cases[] = {
      {{0, 0, 0, 1, 2, 3}, {0, 1, 2, 3}},
      {{4, 0, 1, 3, 2}, {0, 1, 3, 2}},
      {{3, 3, 4, 4, 2, 1}, {3, 0, 2, 1}},
  };
  for (const Case& c : cases) {
    platform::test::ScriptRandom(c.draws);
    ShuffleStartPositions();
    EXPECT_EQ(std::vector<int>(StartOrder, StartOrder + 4), c.order);
    // No draw may be left over: the fourth slot is drawn as well, even though just one value
    // remains for it.
    EXPECT_EQ(platform::test::ScriptedRandomLeft(), 0);
  }
}

}  // namespace
