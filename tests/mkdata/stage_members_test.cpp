// The battle's data pictures: terrains that hold every start slot of their
// stage, backgrounds sized for the parallax, the radar and its palette, and
// the round crater stamps and damage maps in the sizes their tiers call for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game_data_fixture.h"
#include "tools/mkdata/terrain_shape.h"

namespace {

using mkdata::FindImage;
using mkdata_test::Bmp;
using mkdata_test::LoadPicture;

// Stage index to the terrain member: chapters of 3, 2, 2, 3, 3 and 2 battles.
std::string TerrainOf(int stage) {
  static const char* const kNames[15] = {
      "battle_bg/st00_1.bmp", "battle_bg/st00_2.bmp", "battle_bg/st00_3.bmp", "battle_bg/st01_1.bmp",
      "battle_bg/st01_2.bmp", "battle_bg/st02_1.bmp", "battle_bg/st02_2.bmp", "battle_bg/st03_1.bmp",
      "battle_bg/st03_2.bmp", "battle_bg/st03_3.bmp", "battle_bg/st04_1.bmp", "battle_bg/st04_2.bmp",
      "battle_bg/st04_3.bmp", "battle_bg/st05_1.bmp", "battle_bg/st05_2.bmp"};
  return kNames[stage];
}

TEST(StageMembers, EveryStartSlotHasOpenAirAboveAndGroundALittleBelow) {
  for (int stage = 0; stage < mkdata::kStages; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    const Bmp map = LoadPicture(FindImage(TerrainOf(stage)));
    // The start slots lie up to x 1440 and y 785.
    ASSERT_GE(map.width, 1461);
    ASSERT_GT(map.height, 785);
    for (const mkdata::MapPoint& p : mkdata::StartSlots(stage)) {
      SCOPED_TRACE("slot " + std::to_string(p.x) + ", " + std::to_string(p.y));
      for (int y = std::max(0, p.y - 24); y <= p.y; ++y) {
        ASSERT_EQ(map.At(p.x, y), 0) << "ground at y " << y;
      }
      int below = 1;
      while (p.y + below < map.height && map.At(p.x, p.y + below) == 0) ++below;
      EXPECT_LE(below, 40) << "the tank falls too far";
    }
    // The crater cut copies the radar's top-left pixel as the air colour.
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 10; ++x) {
        ASSERT_EQ(map.At(x, y), 0);
      }
    }
  }
}

TEST(StageMembers, TerrainsDifferFromStageToStage) {
  // The height of the ground's top every tenth column, per stage.
  std::vector<std::vector<int>> tops;
  for (int stage = 0; stage < mkdata::kStages; ++stage) {
    const Bmp map = LoadPicture(FindImage(TerrainOf(stage)));
    std::vector<int> top;
    for (int x = 0; x < map.width; x += 10) {
      int y = 0;
      while (y < map.height && map.At(x, y) == 0) ++y;
      top.push_back(y);
    }
    tops.push_back(top);
  }
  for (int a = 0; a < mkdata::kStages; ++a) {
    for (int b = a + 1; b < mkdata::kStages; ++b) {
      int differing_columns = 0;
      for (std::size_t i = 0; i < tops[a].size(); ++i) {
        if (std::abs(tops[a][i] - tops[b][i]) > 20) ++differing_columns;
      }
      EXPECT_GT(differing_columns, 16) << "stages " << a << " and " << b << " have nearly the same ground";
    }
  }
}

// The parallax divides by (background size - view size) and (map size - view
// size), so both must be larger than the 640 x 400 view.
TEST(StageMembers, BackgroundsLieBetweenTheViewAndTheMap) {
  const Bmp map = LoadPicture(FindImage(TerrainOf(0)));
  for (int chapter = 0; chapter < 6; ++chapter) {
    char name[32];
    std::snprintf(name, sizeof name, "battle_bg/st%02d_bg.bmp", chapter);
    const Bmp bg = LoadPicture(FindImage(name));
    EXPECT_GT(bg.width, 640) << name;
    EXPECT_GT(bg.height, 400) << name;
    EXPECT_LE(bg.width, map.width) << name;
    EXPECT_LE(bg.height, map.height) << name;
  }
  for (int stage = 1; stage < mkdata::kStages; ++stage) {
    const Bmp other = LoadPicture(FindImage(TerrainOf(stage)));
    EXPECT_EQ(other.width, map.width);
    EXPECT_EQ(other.height, map.height);
  }
}

TEST(StageMembers, RadarCoversTheMapWithAirAtOneAndGroundAtFour) {
  const Bmp map = LoadPicture(FindImage(TerrainOf(0)));
  const Bmp radar = LoadPicture(FindImage("battle_bg/map_radar.bmp"));
  EXPECT_GE(radar.width, (map.width - 1) / 10 + 1);
  EXPECT_GE(radar.height, (map.height - 1) / 10 + 1);
  ASSERT_GT(radar.palette.size(), 4u);
  EXPECT_NE(radar.palette[1], radar.palette[4]);
  EXPECT_EQ(radar.At(0, 0), 1);
}

// Crater stamp and damage map numbers by type 0..3, mode (normal,
// transformed) and pass-level tier 0..3, as the battle picks them.
constexpr int kStampIndex[4][2][4] = {{{1, 2, 2, 3}, {13, 14, 14, 15}},
                                      {{4, 5, 5, 6}, {16, 17, 17, 18}},
                                      {{7, 8, 8, 9}, {19, 20, 20, 21}},
                                      {{10, 11, 11, 12}, {22, 23, 23, 24}}};
constexpr int kDamageMapIndex[4][2][4] = {{{1, 2, 3, 4}, {17, 18, 19, 20}},
                                          {{5, 6, 7, 8}, {21, 22, 23, 24}},
                                          {{9, 10, 11, 12}, {25, 26, 27, 28}},
                                          {{13, 14, 15, 16}, {29, 30, 31, 32}}};

Bmp Numbered(const char* pattern, int n) {
  char name[32];
  std::snprintf(name, sizeof name, pattern, n);
  return LoadPicture(FindImage(name));
}

// Non-zero exactly inside the circle inscribed in the square picture, give or
// take the pixels on its edge.
void ExpectRound(const Bmp& bmp, const char* what, int n) {
  SCOPED_TRACE(std::string(what) + " " + std::to_string(n));
  ASSERT_EQ(bmp.width, bmp.height);
  const double r = bmp.width / 2.0;
  for (int y = 0; y < bmp.height; ++y) {
    for (int x = 0; x < bmp.width; ++x) {
      const double d = std::hypot(x + 0.5 - r, y + 0.5 - r);
      if (d < r - 1) {
        ASSERT_NE(bmp.At(x, y), 0) << x << ", " << y;
      }
      if (d > r + 1) {
        ASSERT_EQ(bmp.At(x, y), 0) << x << ", " << y;
      }
    }
  }
}

TEST(StageMembers, StampsAndDamageMapsAreRoundAndGrowWithTheTier) {
  for (int n = 1; n <= 24; ++n) ExpectRound(Numbered("chakudan/stp%02d.bmp", n), "stamp", n);
  for (int n = 1; n <= 32; ++n) ExpectRound(Numbered("chakudan/dm%02d.bmp", n), "damage map", n);
  for (int type = 0; type < 4; ++type) {
    for (int mode = 0; mode < 2; ++mode) {
      SCOPED_TRACE("type " + std::to_string(type) + " mode " + std::to_string(mode));
      for (int tier = 1; tier < 4; ++tier) {
        const int stamp_before = Numbered("chakudan/stp%02d.bmp", kStampIndex[type][mode][tier - 1]).width;
        const int stamp = Numbered("chakudan/stp%02d.bmp", kStampIndex[type][mode][tier]).width;
        EXPECT_GE(stamp, stamp_before);
        const Bmp before = Numbered("chakudan/dm%02d.bmp", kDamageMapIndex[type][mode][tier - 1]);
        const Bmp map = Numbered("chakudan/dm%02d.bmp", kDamageMapIndex[type][mode][tier]);
        EXPECT_GT(map.width, before.width);
        EXPECT_GT(map.At(map.width / 2, map.height / 2), before.At(before.width / 2, before.height / 2));
      }
      EXPECT_GT(Numbered("chakudan/stp%02d.bmp", kStampIndex[type][mode][3]).width,
                Numbered("chakudan/stp%02d.bmp", kStampIndex[type][mode][0]).width);
    }
  }
}

// A damage map's values fall from the middle outward.
TEST(StageMembers, DamageFallsFromTheMiddleOutward) {
  for (int n = 1; n <= 32; ++n) {
    const Bmp map = Numbered("chakudan/dm%02d.bmp", n);
    const int middle = map.width / 2;
    for (int x = middle; x + 1 < map.width; ++x) {
      EXPECT_GE(map.At(x, middle), map.At(x + 1, middle)) << "damage map " << n << " at " << x;
    }
    EXPECT_GE(map.palette.size(), static_cast<std::size_t>(map.At(middle, middle)) + 1);
  }
}

}  // namespace
