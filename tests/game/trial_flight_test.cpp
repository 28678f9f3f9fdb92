// The computer player's trial shots against real shots: both fly by the
// same rules, so a trial's new points are the real bullet's, step by step,
// until the real bullet first hits something.
#include <gtest/gtest.h>

#include <vector>

#include "battle_map_fixture.h"
#include "game/battle/battle_state.h"
#include "game/battle/computer_player.h"
#include "game/battle/flight.h"
#include "game/battle/movement.h"
#include "game/battle/shot.h"

namespace {

using TrialFlightTest = BattleMapTest;

struct Point {
  int x, y;
  bool operator==(const Point&) const = default;
};

TEST_F(TrialFlightTest, RealFlightsFollowTheirTrials) {
  // The shooter on a ramp in open sky whose ground ahead is higher, beside
  // a standing tornado, under a wind.
  BattleTerrain terrain;
  for (int x = 380; x < 420; ++x) terrain.Ground(x, x + 1, 600 - (x - 380) / 2);
  AddTankMembers(0);
  LoadMap(11, terrain);
  const int shooter = PlaceTank(0, 0, 400, 589);
  Tank& t = Tanks[shooter];
  t.facing = -1;
  ProbeSlope(shooter);
  ASSERT_NE(t.slope, 0);
  t.shownSlope = t.slope;
  CurrentTank = shooter;
  StageEvent = {kStageEventTornado, 600, 1000, 50, 600};
  Wind = 7;

  int held_flights = 0;
  int flights = 0;
  for (int angle : {0, 10, 25, 40, 55, 70}) {
    for (int power : {12, 25, 38, 48}) {
      t.angle = angle;
      t.power = power;
      t.state = 4;
      t.animCount = 0;
      for (ExplosionSlot& e : Explosion) e.frame = -1;
      // The real shot, frame by frame: a new point whenever the step count rose.
      std::vector<Point> real;
      int frames = 0;
      int last_steps = 1;
      bool held = false;
      UpdateTank(shooter);  // the launch
      ASSERT_EQ(t.slope, t.shownSlope);
      while (t.vx[0] != 0.0 && t.vy[0] != 0.0 && frames < 500000) {
        UpdateTank(shooter);
        ++frames;
        if (t.steps[0] != last_steps) real.push_back({t.trailX[0][0], t.trailY[0][0]});
        last_steps = t.steps[0];
        held = held || t.carried[0] == 1;
      }
      ASSERT_LT(frames, 500000) << angle << " " << power;
      ASSERT_FALSE(real.empty()) << angle << " " << power;

      // The trial's new points, as many as the real bullet made.
      struct Recording {
        std::vector<Point> points;
        std::size_t wanted;
      } trial{{}, real.size()};
      const auto record = [](int x, int y, void* context) {
        auto& r = *static_cast<Recording*>(context);
        r.points.push_back({x, y});
        return r.points.size() >= r.wanted ? 1 : 0;
      };
      FlyLoneBullet(LaunchTrialShot(shooter, angle, power), StageEvent.kind, StageEvent.column, Wind, record, &trial);
      ASSERT_EQ(trial.points.size(), real.size());
      for (std::size_t k = 0; k < real.size(); ++k) {
        ASSERT_EQ(trial.points[k], real[k]) << angle << " " << power << " step " << k;
      }
      held_flights += held ? 1 : 0;
      ++flights;
      t.state = 2;
      t.x = 400;
      t.y = 589;
    }
  }
  EXPECT_EQ(flights, 24);
  EXPECT_GT(held_flights, 0);
}

}  // namespace
