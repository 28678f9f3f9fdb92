// The real shot's launch and flight through UpdateTank, against points
// worked out by hand from the flight rules, and the pure flight functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/battle/battle_state.h"
#include "game/battle/flight.h"
#include "game/battle/shot.h"
#include "platform/test_seams.h"
#include "shot_scene_fixture.h"

namespace {

struct Point {
  int x, y;
  bool operator==(const Point&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Point& p) { return out << "(" << p.x << ", " << p.y << ")"; }

struct WorkedShot {
  const char* name;
  int facing;
  int wind;
  Point launch, step1, step10, step50;
  int firstLowStep;  // the first step whose y is 700 or more
  Point firstLow;
};

// angle 30, power 20 (speed 28), shownSlope 0, the tank at (800, 700).
const WorkedShot kWorkedShots[] = {
    {"left_calm", 1, 0, {793, 672}, {786, 668}, {723, 632}, {480, 528}, 97, {198, 704}},
    {"right_calm", -1, 0, {806, 672}, {812, 668}, {866, 632}, {1069, 528}, 97, {1304, 704}},
    {"left_wind_10", 1, 10, {793, 672}, {786, 668}, {730, 632}, {492, 528}, 97, {262, 704}},
};

class WorkedFlightTest : public ShotSceneTest, public ::testing::WithParamInterface<WorkedShot> {};

TEST_P(WorkedFlightTest, PointsMatchTheWorkedTable) {
  const WorkedShot& shot = GetParam();
  LoadShotMap(0, OpenSky());
  PlaceTank(0, 0, 800, 700);
  Aim(0, shot.facing, 30, 20);
  Wind = shot.wind;
  const Tank& t = Tanks[0];
  UpdateTank(0);
  std::vector<Point> path = {{t.trailX[0][0], t.trailY[0][0]}};
  while (BulletFlying(t, 0) && path.size() < 200) {
    UpdateTank(0);
    path.push_back({t.trailX[0][0], t.trailY[0][0]});
  }
  ASSERT_GT(path.size(), 98u);
  EXPECT_EQ(path[0], shot.launch);
  EXPECT_EQ(path[1], shot.step1);
  EXPECT_EQ(path[10], shot.step10);
  EXPECT_EQ(path[50], shot.step50);
  int first_low = 0;
  while (path[first_low].y < 700) ++first_low;
  EXPECT_EQ(first_low, shot.firstLowStep);
  EXPECT_EQ(path[first_low], shot.firstLow);
}

INSTANTIATE_TEST_SUITE_P(OpenSky, WorkedFlightTest, ::testing::ValuesIn(kWorkedShots),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BulletDirectionIndexTest, StaysWithinTheSixteenDirections) {
  struct Case {
    double vx, vy;
    int index;
  };
  const Case cases[] = {{-1, -1e-9, 0}, {0, -1, 3}, {1, 0, 7}, {0, 1, 11}, {-1, 1e-9, 15}, {-1, -1, 1}, {1, 1, 9}};
  for (const Case& c : cases) EXPECT_EQ(BulletDirectionIndex(c.vx, c.vy), c.index) << c.vx << ", " << c.vy;
}

TEST_F(ShotSceneTest, LaunchFrameSetsTheBulletsWithoutMovingThem) {
  LoadShotMap(0, OpenSky());
  PlaceTank(0, 0, 800, 700);
  PlaceTank(1, 0, 1300, 700, 1, 1);
  Aim(0, 1, 30, 21);  // speed 30
  Tank& t = Tanks[0];
  t.tripleShot = 1;
  t.carried[1] = 1;
  ShotCount = 4;
  UpdateTank(0);
  EXPECT_EQ(ShotCount, 7);
  EXPECT_EQ(t.anim, 2);
  EXPECT_EQ(t.animCount, 1);
  const std::vector<std::string> log = Log();
  EXPECT_NE(std::find(log.begin(), log.end(), "Shot power (30)."), log.end());
  for (int j = 0; j < kMaxBullets; ++j) {
    const double speed = 30 + j;  // the bullets fan out slightly
    EXPECT_NEAR(t.vx[j], -speed * 0.8660254037844386, 1e-6) << j;
    EXPECT_NEAR(t.vy[j], -speed * 0.5, 1e-6) << j;
    EXPECT_EQ(t.trailX[j][0], 793) << j;
    // AngleSin(30) lies just above 0.5, so speed 32 starts a row higher.
    EXPECT_EQ(t.trailY[j][0], j < 2 ? 672 : 671) << j;
    EXPECT_EQ(t.steps[j], 1);
    EXPECT_EQ(t.carried[j], 0);
    for (int m = 1; m < kTrailLength; ++m) EXPECT_EQ(t.trailX[j][m], -255);
  }

  // Another tank's shot does not count, and unused bullets stand still.
  Aim(1, 1, 30, 21);
  UpdateTank(1);
  EXPECT_EQ(ShotCount, 7);
  EXPECT_TRUE(BulletFlying(Tanks[1], 0));
  EXPECT_FALSE(BulletFlying(Tanks[1], 1));
  EXPECT_FALSE(BulletFlying(Tanks[1], 2));
}

}  // namespace
