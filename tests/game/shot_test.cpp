// The shot phase of the tank update: the bullet sheet and angle, the
// tornado and the fire wall, teleports, leaving the map, volleys, and the
// shot's end when shooters teleport, die or leave bullets behind.
#include <gtest/gtest.h>

#include <vector>

#include "game/battle/battle_resources.h"
#include "game/battle/battle_state.h"
#include "game/battle/explosions.h"
#include "game/battle/shot.h"
#include "game/battle/stage_map.h"
#include "shot_scene_fixture.h"

namespace {

struct Point {
  int x, y;
  bool operator==(const Point&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Point& p) { return out << "(" << p.x << ", " << p.y << ")"; }

TEST(ShotSpriteTest, SheetAndSpecialFlagsByShooter) {
  BattleImages.bulletTama = 101;
  BattleImages.bulletItemMissile = 102;
  BattleImages.bulletKoudan = 103;
  BattleImages.bulletLaser = 104;
  BattleImages.bulletMissile = 105;
  struct Case {
    const char* name;
    int type, special, itemShot, teleportShot, doubleShotBefore;
    int sheet, doubleShot, tripleShot;
  };
  const Case cases[] = {
      {"item_missile", 2, 1, 1, 0, 0, 102, 0, 0},
      {"teleport", 0, 1, 0, 1, 0, 102, 0, 0},
      {"tiger_special", 1, 1, 0, 0, 0, 103, 1, 0},
      {"tiger_normal", 1, 0, 0, 0, 0, 103, 0, 0},
      {"dual_special", 2, 1, 0, 0, 0, 104, 0, 1},
      {"dual_normal", 2, 0, 0, 0, 0, 105, 0, 0},
      {"dblue_special", 0, 1, 0, 0, 0, 101, 0, 1},
      {"zako_normal", 5, 0, 0, 0, 0, 101, 0, 0},
      {"never_clears", 0, 0, 0, 0, 1, 101, 1, 0},
  };
  for (const Case& c : cases) {
    Tank& t = Tanks[3];
    t = Tank{};
    t.type = c.type;
    t.special = c.special;
    t.itemShot = c.itemShot;
    t.teleportShot = c.teleportShot;
    t.doubleShot = c.doubleShotBefore;
    EXPECT_EQ(GetShotSprite(3), c.sheet) << c.name;
    EXPECT_EQ(t.doubleShot, c.doubleShot) << c.name;
    EXPECT_EQ(t.tripleShot, c.tripleShot) << c.name;
  }
  Tanks[3] = Tank{};
}

TEST(ShotAngleTest, SlopeCorrectionTruncatesTowardZero) {
  struct Case {
    int angle, shownSlope, result;
  };
  const Case cases[] = {{30, 3, 16}, {30, -3, 43}, {5, 3, -8}, {40, 0, 40}};
  for (const Case& c : cases) {
    Tanks[3].angle = c.angle;
    Tanks[3].shownSlope = c.shownSlope;
    EXPECT_EQ(GetShotAngle(3), c.result) << c.angle << " " << c.shownSlope;
  }
  Tanks[3] = Tank{};
}

// A field of ground from row 701 down, tank 0 (the player) at (300, 700)
// and an enemy, tank 1, at (1300, 700) whose turn comes next.
class ShotFieldTest : public ShotSceneTest {
 protected:
  void SetUpField(int stage = 0) {
    BattleTerrain terrain(1600, 900);
    terrain.Ground(0, 1600, 701);
    AddStamp(1, FlatRows(11, 11, 1));
    AddDamageMap(1, FlatRows(41, 41, 10));
    LoadShotMap(stage, terrain);
    PlaceTank(0, 0, 300, 700);
    PlaceTank(1, 0, 1300, 700, 1, 1);
    Tanks[0].delay = 900;
    Tanks[1].delay = 100;
    CurrentTank = 0;
    Wind = 0;
  }
  // Tank 0 fires; the launch frame has run.
  void Launch(int bullets = 1) {
    Aim(0, -1, 30, 20);
    Tanks[0].tripleShot = bullets == 3 ? 1 : 0;
    Tanks[0].doubleShot = bullets == 2 ? 1 : 0;
    Frame();
  }
};

TEST_F(ShotFieldTest, TornadoTakesOnlyBulletsBelowItsFloor) {
  SetUpField();
  StageEvent = StageEventRecord{kStageEventTornado, 500, 0, 0, 0};
  for (int y : {49, 50}) {
    Launch();
    PutBullet(0, 0, 497, y, 0.004, -4.0);  // the next point is (497, y - 1)
    Frame();
    EXPECT_EQ(Tanks[0].carried[0], y - 1 > 48 ? 1 : 0) << y;
  }
}

TEST_F(ShotFieldTest, TornadoSwirlsTheBulletUpAndLetsItGoAtTheTop) {
  SetUpField();
  StageEvent = StageEventRecord{kStageEventTornado, 500, 0, 0, 0};
  Launch();
  Tank& t = Tanks[0];
  PutBullet(0, 0, 495, 300, 8.0, -4.0);
  Frame();
  ASSERT_EQ(t.carried[0], 1);
  EXPECT_EQ(Point(CarriedX[0], CarriedY[0]), Point(497, 299));
  const int steps = t.steps[0];
  const double vx = t.vx[0];
  const double vy = t.vy[0];
  // 8 right and 4 up until 32 right of the column, then 32 left of it and 16 up.
  const Point swirl[] = {{505, 295}, {513, 291}, {521, 287}, {529, 283}, {537, 279}, {468, 263}, {476, 259}};
  for (const Point& p : swirl) {
    Frame();
    EXPECT_EQ(Point(CarriedX[0], CarriedY[0]), p);
    EXPECT_EQ(Point(t.trailX[0][0], t.trailY[0][0]), Point(497, 299));
  }
  int frames = 7;
  while (t.carried[0] == 1 && frames < 100) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 54);
  EXPECT_EQ(CarriedY[0], 15);
  EXPECT_EQ(Point(t.trailX[0][0], t.trailY[0][0]), Point(497, 15));  // let go where it was caught, at the top
  EXPECT_EQ(t.steps[0], steps);
  EXPECT_EQ(t.vx[0], vx);
  EXPECT_EQ(t.vy[0], vy);
  Frame();  // flies on from there with the velocity it had when caught
  EXPECT_EQ(Point(t.trailX[0][0], t.trailY[0][0]),
            Point(static_cast<int>(0.25 * vx + 497), static_cast<int>(0.25 * vy + 15)));
  EXPECT_EQ(t.steps[0], steps + 1);
}

TEST_F(ShotFieldTest, TornadoLetsGoWhenItsColumnGoes) {
  SetUpField();
  StageEvent = StageEventRecord{kStageEventTornado, 500, 0, 0, 0};
  Launch();
  PutBullet(0, 0, 495, 300, 8.0, -4.0);
  Frames(3);
  ASSERT_EQ(Tanks[0].carried[0], 1);
  StageEvent.column = -1;
  Frame();
  EXPECT_EQ(Tanks[0].carried[0], 0);
  EXPECT_EQ(Point(Tanks[0].trailX[0][0], Tanks[0].trailY[0][0]), Point(497, 291));
}

TEST_F(ShotFieldTest, BulletCaughtInItsHittingStepDoesNotHoldTheNextShot) {
  SetUpField();
  StageEvent = StageEventRecord{kStageEventTornado, 500, 0, 0, 0};
  Launch();
  Tank& t = Tanks[0];
  PutBullet(0, 0, 497, 695, 0.004, 40.0);  // caught at (497, 705), in the ground
  Frame();
  ASSERT_NE(Explosion[0].frame, -1);
  Frames(30);
  ASSERT_EQ(Explosion[0].frame, -1);
  CurrentTank = 0;
  Launch();
  EXPECT_EQ(t.carried[0], 0);
  const Point launched(t.trailX[0][0], t.trailY[0][0]);
  Frame();
  EXPECT_EQ(t.steps[0], 2);
  EXPECT_NE(Point(t.trailX[0][0], t.trailY[0][0]), launched);
}

TEST_F(ShotFieldTest, FireWallPowersTheShotAndSlowsItsTrail) {
  SetUpField();
  StageEvent = StageEventRecord{kStageEventFireWall, 500, 0, 0, 0};
  Launch();
  Tank& t = Tanks[0];
  PutBullet(0, 0, 480, 300, 40.0, -0.5);
  Frame();  // to (490, 299): inside the wall
  EXPECT_EQ(t.powered, 1);
  std::vector<int> shifts;
  for (int i = 0; i < 15; ++i) {
    const int before = t.trailX[0][1];
    Frame();
    if (t.trailX[0][1] != before) shifts.push_back(t.steps[0]);
  }
  EXPECT_EQ(shifts, (std::vector<int>{8, 16}));
}

TEST_F(ShotFieldTest, TeleportOntoATankLandsAboveTheHitAndPassesTheTurn) {
  SetUpField();
  Tanks[0].teleportShot = 1;
  Tanks[0].powered = 1;
  Launch();
  Tank& t = Tanks[0];
  PutBullet(0, 0, 1290, 690, 40.0, 0.5);  // next point (1300, 690), in tank 1's box
  Frame();
  EXPECT_EQ(t.x, 1300);
  EXPECT_EQ(t.y, 690 - 16 + 5);  // then it falls five pixels in the same frame
  EXPECT_EQ(t.state, 1);
  EXPECT_EQ(t.anim, 0);
  EXPECT_EQ(t.power, 0);
  EXPECT_EQ(t.teleportShot, 0);
  EXPECT_EQ(t.powered, 0);
  EXPECT_EQ(CurrentTank, 1);
  EXPECT_EQ(Explosion[0].frame, -1);
}

TEST_F(ShotFieldTest, TeleportIntoTerrainBacksOutToTheFirstOpenPoint) {
  struct Case {
    const char* name;
    Point entry1, entry2;  // -255: empty
    int bx, by;            // the bullet before the step; it moves 10 down
    Point landed;
  };
  const Case cases[] = {
      // With trail entry 2 empty, up and left.
      {"entry_2_empty", {-255, -255}, {-255, -255}, 500, 695, {494, 700}},
      // Entry 2 within a step on both axes would swing the walk between
      // two points in the ground; it goes up and left from there.
      {"entry_2_beside_the_hit", {500, 690}, {501, 702}, 500, 695, {498, 700}},
  };
  SetUpField();
  for (const Case& c : cases) {
    Tank& t = Tanks[0];
    t.x = 300;
    t.y = 700;
    t.teleportShot = 1;
    CurrentTank = 0;
    Launch();
    t.trailX[0][1] = c.entry1.x;
    t.trailY[0][1] = c.entry1.y;
    t.trailX[0][2] = c.entry2.x;
    t.trailY[0][2] = c.entry2.y;
    PutBullet(0, 0, c.bx, c.by, 0.004, 40.0);
    Frame();
    EXPECT_EQ(Point(t.x, t.y), c.landed) << c.name;  // after falling onto row 700
    EXPECT_EQ(t.state, 1) << c.name;
  }
}

TEST_F(ShotFieldTest, BulletsOfAShotThatLostABulletStillExplodeAndEndIt) {
  SetUpField();
  Launch(3);
  PutBullet(0, 0, 800, 690, 0.5, 4.0);     // falls into the ground a few frames later
  PutBullet(0, 1, 600, 695, 0.5, 40.0);    // hits the ground at (600, 705) now
  PutBullet(0, 2, 1000, 300, 4.0, -0.5);
  Frame();
  ASSERT_NE(Explosion[1].frame, -1);
  PutBullet(0, 2, 1598, 300, 40.0, -0.5);  // leaves the map now
  Frame();
  EXPECT_EQ(Tanks[0].tripleShot, 0);
  EXPECT_TRUE(BulletFlying(Tanks[0], 0));
  Frames(60);
  for (const ExplosionSlot& slot : Explosion) EXPECT_EQ(slot.frame, -1);
  EXPECT_EQ(IsSolid(600, 705, 1), 0);  // bullet 1's crater
  EXPECT_EQ(Tanks[0].state, 1);
  EXPECT_EQ(CurrentTank, 1);
  EXPECT_EQ(Tanks[1].state, 2);  // the shot ended once
}

TEST_F(ShotFieldTest, TeleportInATripleShotLeavesTheNextTurnAlone) {
  SetUpField();
  PlaceTank(2, 0, 620, 700, 1, 1);  // within reach of bullet 1's blast
  Tanks[2].delay = 500;
  Tanks[0].teleportShot = 1;
  Launch(3);
  PutBullet(0, 0, 1290, 690, 40.0, 0.5);  // teleports onto tank 1
  PutBullet(0, 1, 600, 695, 0.5, 40.0);   // then, in the same frame, hits the ground
  PutBullet(0, 2, 1000, 300, 4.0, -0.5);  // and vanishes
  Frame();
  ASSERT_EQ(CurrentTank, 1);
  ASSERT_NE(Explosion[1].frame, -1);
  EXPECT_EQ(Tanks[0].tripleShot, 0);
  EXPECT_FALSE(BulletFlying(Tanks[0], 2));
  Frames(30);
  EXPECT_EQ(Explosion[1].frame, -1);
  EXPECT_EQ(IsSolid(600, 705, 1), 0);
  EXPECT_EQ(CurrentTank, 1);
  EXPECT_EQ(Tanks[1].state, 2);
  EXPECT_EQ(HitCount, 1);  // the blast was tank 0's
  EXPECT_EQ(Tanks[2].gotDamage, 1);
  EXPECT_EQ(Tanks[0].hitLanded, 1);
}

TEST_F(ShotFieldTest, ShooterDyingDuringItsShotStopsItsBulletsAndPassesTheTurn) {
  SetUpField();
  Tanks[0].volleys = 2;
  Launch();
  ASSERT_TRUE(BulletFlying(Tanks[0], 0));
  Tanks[0].state = 99;  // its shown life ran out
  Tanks[0].animCount = 0;
  Tanks[0].life = 0;
  Frame();
  EXPECT_FALSE(BulletFlying(Tanks[0], 0));
  EXPECT_EQ(Tanks[0].state, 99);  // no volley for a dead tank
  EXPECT_EQ(CurrentTank, 1);
}

TEST_F(ShotFieldTest, BulletWithOneZeroComponentHasStoppedForTheExplosionsToo) {
  SetUpField();
  Launch(2);
  ArmExplosion(0, 0, 700, 705);
  PutBullet(0, 1, 900, 300, 0.0, 3.0);
  for (int i = 0; i < 25; ++i) UpdateExplosions();
  EXPECT_EQ(Tanks[0].state, 1);
  EXPECT_EQ(CurrentTank, 1);
}

TEST_F(ShotFieldTest, TwoVolleysFireTwoLaunches) {
  SetUpField();
  Tanks[0].volleys = 2;
  ShotCount = 0;
  Launch();
  int frames = 0;
  while (Tanks[0].state == 4 && frames < 200) {
    if (Tanks[0].animCount == 1) PutBullet(0, 0, 400, 695, 0.5, 40.0);  // straight into the ground
    Frame();
    ++frames;
  }
  EXPECT_EQ(ShotCount, 2);
  EXPECT_EQ(Tanks[0].volleys, 0);
  EXPECT_EQ(Tanks[0].state, 1);
  EXPECT_EQ(CurrentTank, 1);
}

}  // namespace
