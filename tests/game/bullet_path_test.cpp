// The pixel walk of a bullet from one point to the next: what it meets, in
// which order, where it stops, and the direct-hit sound.
#include <gtest/gtest.h>

#include "game/battle/battle_resources.h"
#include "game/battle/battle_state.h"
#include "game/battle/shot.h"
#include "media/sound_slots.h"
#include "shot_scene_fixture.h"

namespace {

struct PathCase {
  const char* name;
  int sx, sy, nx, ny;
  PathOutcome outcome;
  int px, py;
};

const char* OutcomeName(PathOutcome outcome) {
  switch (outcome) {
    case PathOutcome::kFlies:
      return "flies";
    case PathOutcome::kTank:
      return "tank";
    case PathOutcome::kTerrain:
      return "terrain";
    case PathOutcome::kLeft:
      return "left";
  }
  return "?";
}

TEST_F(ShotSceneTest, PathWalkStopsAtWhatItMeetsFirst) {
  BattleTerrain terrain(1600, 900);
  terrain.Fill(1590, 100, 1595, 110);  // a post by the right edge
  terrain.Fill(400, 400, 401, 401);    // single pixels
  terrain.Fill(210, 103, 211, 104);
  terrain.Fill(310, 102, 311, 103);
  terrain.Fill(503, 110, 504, 111);
  terrain.Fill(602, 110, 603, 111);
  LoadShotMap(0, terrain);
  const PathCase cases[] = {
      {"outside_with_terrain_between_leaves", 1585, 105, 1605, 105, PathOutcome::kLeft, 1585, 105},
      {"start_in_terrain_hits_though_outside", 1592, 105, 1605, 105, PathOutcome::kTerrain, 1592, 105},
      {"nx_map_width_is_inside", 1596, 105, 1600, 105, PathOutcome::kFlies, 1600, 105},
      {"ny_map_height_is_inside", 50, 895, 50, 900, PathOutcome::kFlies, 50, 900},
      {"below_the_map_leaves", 50, 895, 50, 901, PathOutcome::kLeft, 50, 895},
      {"left_of_the_map_leaves", 3, 50, -1, 50, PathOutcome::kLeft, 3, 50},
      {"diagonal_meets_a_pixel", 396, 396, 404, 404, PathOutcome::kTerrain, 400, 400},
      {"diagonal_up_and_left", 404, 404, 396, 396, PathOutcome::kTerrain, 400, 400},
      {"diagonal_ends_at_the_new_point", 390, 396, 394, 400, PathOutcome::kFlies, 394, 400},
      // The error term restarts at 0, so the last point's minor coordinate
      // falls short of the new point's, and the new point itself is not tested.
      {"x_major_ends_short", 200, 100, 210, 103, PathOutcome::kFlies, 210, 102},
      {"x_major_short_point_is_tested", 300, 100, 310, 103, PathOutcome::kTerrain, 310, 102},
      {"y_major_ends_short", 500, 100, 503, 110, PathOutcome::kFlies, 502, 110},
      {"y_major_short_point_is_tested", 600, 100, 603, 110, PathOutcome::kTerrain, 602, 110},
      {"no_distance_tests_the_point", 400, 400, 400, 400, PathOutcome::kTerrain, 400, 400},
  };
  for (const PathCase& c : cases) {
    const PathResult result = WalkBulletPath(1, c.sx, c.sy, c.nx, c.ny);
    EXPECT_STREQ(OutcomeName(result.outcome), OutcomeName(c.outcome)) << c.name;
    EXPECT_EQ(result.x, c.px) << c.name;
    EXPECT_EQ(result.y, c.py) << c.name;
  }
}

TEST_F(ShotSceneTest, DirectHitSoundOnlyForThePlayersShotOnAnEnemy) {
  BattleTerrain terrain(1600, 900);
  terrain.Ground(0, 1600, 701);
  LoadShotMap(0, terrain);
  PlaceTank(0, 0, 800, 700);
  PlaceTank(1, 0, 1000, 700, 1, 1);  // enemy
  PlaceTank(2, 0, 600, 700, 1, 0);   // ally
  struct SoundCase {
    const char* name;
    int shooter, current, x, y;
    bool sound;
  };
  const SoundCase cases[] = {
      {"player_on_enemy", 0, 0, 1010, 690, true},
      {"player_on_ally", 0, 0, 610, 690, false},
      {"player_on_itself", 0, 0, 800, 690, false},
      {"computer_on_enemy_of_player", 2, 0, 1010, 690, false},
      {"player_not_current", 0, 1, 1010, 690, false},
  };
  for (const SoundCase& c : cases) {
    CurrentTank = c.current;
    StopGSound(SoundTable[kSoundBulletTouch]);
    const PathResult result = WalkBulletPath(c.shooter, c.x, c.y - 20, c.x, c.y);
    EXPECT_STREQ(OutcomeName(result.outcome), "tank") << c.name;
    EXPECT_EQ(result.y, 684) << c.name;  // the box's top row, the walk's first point in it
    EXPECT_EQ(Sounding(kSoundBulletTouch), c.sound) << c.name;
  }
}

}  // namespace
