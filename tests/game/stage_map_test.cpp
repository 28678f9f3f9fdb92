// The stage map: loading and freeing its pictures, the two solidity rules,
// the radar picture and the tanks' centre.
#include "game/battle/stage_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "battle_map_fixture.h"
#include "game/battle/battle_resources.h"
#include "game/battle/battle_state.h"
#include "game/battle/stage_info.h"
#include "game_data_fixture.h"
#include "media/image_slots.h"
#include "platform/screen.h"
#include "platform/test_seams.h"

namespace {

using StageMapTest = BattleMapTest;

// A terrain whose every pixel is air or ground by a scrambled pattern, so
// a wrong row order, stride or column shows somewhere.
BattleTerrain ScrambledTerrain(int width, int height) {
  BattleTerrain terrain(width, height);
  // The fixed seed gives the same pattern in each run. About a third of the pixels are filled,
  // with 1 or 2, so both values have to count as solid.
  std::uint32_t seed = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The unsigned product wraps at 32 bits by definition. The pattern is taken from the upper
      // bits because the low bits of such a generator repeat after a few steps.
      seed = seed * 1103515245u + 12345u;
      if ((seed >> 16) % 3 == 0) terrain.Fill(x, y, x + 1, y + 1, static_cast<std::uint8_t>(1 + (seed >> 20) % 2));
    }
  }
  return terrain;
}

TEST_F(StageMapTest, EveryPixelOfTheMapAnswersAsThePictureShowsIt) {
  // 1601 is not a multiple of four, so the BMP rows are padded; a stride equal to the width would
  // drift further with each row.
  const BattleTerrain terrain = ScrambledTerrain(1601, 300);
  LoadMap(0, terrain);
  ASSERT_EQ(MapWidth, 1601);
  ASSERT_EQ(MapHeight, 300);
  // Counted rather than expected one by one: a wrong stride would otherwise print a failure for a
  // large part of the 480,300 pixels.
  int mismatches = 0;
  for (int y = 0; y < terrain.Height(); ++y) {
    for (int x = 0; x < terrain.Width(); ++x) {
      const int expected = terrain.At(x, y) != 0 ? 1 : 0;
      if (IsSolid(x, y, 0) != expected || IsSolid(x, y, 1) != expected) ++mismatches;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// Rule 0 closes the map at its sides and with a floor 64 rows below its bottom edge: at height 900
// the pit is rows 900 to 963 and row 964 is solid. Above the map nothing is solid, not even beyond
// the side, so a negative y overrules x. For a bullet everything outside is open. As the ground
// fills the whole picture, a 0 can't come from an air pixel.
TEST_F(StageMapTest, OutsideTheMapTheRulesAnswerWithoutThePicture) {
  BattleTerrain terrain;
  terrain.Ground(0, terrain.Width(), 0);  // ground everywhere
  LoadMap(0, terrain);
  const int w = MapWidth;
  const int h = MapHeight;
  struct Case {
    const char* name;
    int x, y;
    int standing, bullet;
  } cases[] = {
      {"above the map", 100, -1, 0, 0},
      {"above the left wall", -1, -1, 0, 0},
      {"left of the map", -1, 10, 1, 0},
      {"right of the map", w, 10, 1, 0},
      {"last column", w - 1, 10, 1, 1},
      {"last row", 10, h - 1, 1, 1},
      {"the pit's first row", 10, h, 0, 0},
      {"the pit's last row", 10, h + 63, 0, 0},
      {"the floor under the pit", 10, h + 64, 1, 0},
      {"far below", 10, 100000, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSolid(c.x, c.y, 0), c.standing) << c.name;
    EXPECT_EQ(IsSolid(c.x, c.y, 1), c.bullet) << c.name;
    EXPECT_EQ(IsSolid(c.x, c.y, -7), c.bullet) << c.name << ": any non-zero asks the bullet rule";
  }
}

TEST_F(StageMapTest, ATerrainStoredTopDownIsRefused) {
  BattleTerrain terrain;
  terrain.Ground(0, terrain.Width(), 600);
  AddStageMembers(2, terrain);
  // Puts the same picture with its rows top-down in place of the terrain just added, so that the
  // row order is the only reason for the load to fail.
  AddMember(StageInfo[2].terrain, terrain.Bmp(true));
  OpenArchive();
  // Empties the log, so that the search below sees only the lines of the load.
  Log();
  EXPECT_EQ(LoadBattleMap(2), -1);
  EXPECT_EQ(TerrainImage, -1);
  EXPECT_EQ(MapWidth, 0);
  const std::vector<std::string> log = Log();
  EXPECT_NE(std::find(log.begin(), log.end(), "can't use battle_bg/st00_3.bmp as terrain: rows not stored bottom-up."),
            log.end());
  // Row 700 lies in the ground that begins at 600, so a 1 here would mean that the refused picture
  // is still being read.
  EXPECT_EQ(IsSolid(10, 700, 1), 0);
}

TEST_F(StageMapTest, AMissingPictureFailsBeforeAnySizeIsSet) {
  BattleTerrain big;
  big.Ground(0, big.Width(), 600);
  // Leaves the sizes of stage 1 behind, which FreeMapImages keeps. The failing loads below must
  // not touch them, whichever of the two pictures is missing.
  LoadMap(1, big);
  FreeMapImages();
  for (const bool terrain_missing : {true, false}) {
    SCOPED_TRACE(terrain_missing ? "terrain missing" : "background missing");
    // Smaller than the kept sizes, so that the point (1500, 800) tested below is inside 1601 by
    // 900 but outside this picture.
    BattleTerrain small(700, 450);
    small.Ground(0, 700, 0);
    AddStageMembers(3, small, 700, 450);
    RemoveMember(terrain_missing ? StageInfo[3].terrain : StageInfo[3].background);
    OpenArchive();
    EXPECT_EQ(LoadBattleMap(3), -1);
    EXPECT_EQ(MapWidth, 1601);
    EXPECT_EQ(MapHeight, 900);
    EXPECT_EQ(BackgroundWidth, 1120);
    EXPECT_EQ(BackgroundHeight, 650);
    EXPECT_EQ(terrain_missing ? TerrainImage : BackgroundImage, -1);
    // The old sizes never index the new, smaller picture.
    EXPECT_EQ(IsSolid(1500, 800, 1), 0);
    FreeMapImages();
  }
}

TEST_F(StageMapTest, FogCopiesOnlyInTheLastThreeStagesAndFreeingInOrder) {
  BattleTerrain terrain(700, 450);
  terrain.Ground(0, 700, 300);
  for (int stage : {11, 12, 14}) {
    SCOPED_TRACE(stage);
    AddStageMembers(stage, terrain, 700, 450);
    OpenArchive();
    ASSERT_EQ(LoadBattleMap(stage), 0);
    const bool fog = stage >= 12;
    EXPECT_EQ(FogTerrainImage != -1, fog);
    EXPECT_EQ(FogBackgroundImage != -1, fog);
    EXPECT_EQ(FogWeatherImage != -1, fog);
    // Collected before the freeing, which sets the slots to -1. The list gives the order in which
    // the pictures must be deleted; a slot that is already -1 leaves no line in the log.
    std::vector<std::string> expected;
    for (int slot : {FogWeatherImage, WeatherImage, FogTerrainImage, FogBackgroundImage, TerrainImage,
                     BackgroundImage}) {
      if (slot != -1) expected.push_back(" of " + std::to_string(slot) + ".");
    }
    Log();
    FreeMapImages();
    std::vector<std::string> freed;
    for (const std::string& line : Log()) {
      // Keeps the end of the line from its last " of ", such as " of 5.", so the comparison
      // depends on the slot number and not on the words before it.
      if (line.rfind("delete ", 0) == 0) freed.push_back(line.substr(line.rfind(" of ")));
    }
    EXPECT_EQ(freed, expected);
    for (int slot : {FogWeatherImage, WeatherImage, FogTerrainImage, FogBackgroundImage, TerrainImage,
                     BackgroundImage}) {
      EXPECT_EQ(slot, -1);
    }
    EXPECT_EQ(IsSolid(10, 400, 0), 0);  // no picture left to read
  }
}

TEST_F(StageMapTest, EachStageLoadsItsWeatherSheetAndAMissingOneIsNoFailure) {
  BattleTerrain terrain(700, 450);
  terrain.Ground(0, 700, 300);
  for (int stage = 0; stage < kStageCount; ++stage) {
    AddStageMembers(stage, terrain, 700, 450);
  }
  OpenArchive();
  for (int stage = 0; stage < kStageCount; ++stage) {
    ASSERT_EQ(LoadBattleMap(stage), 0) << stage;
    EXPECT_NE(WeatherImage, -1) << stage;
    FreeMapImages();
  }
  // This is the sheet of stage 8. The archive is opened again afterwards so that the load meets
  // the removal.
  RemoveMember("wind/wind_03.bmp");
  OpenArchive();
  EXPECT_EQ(LoadBattleMap(8), 0);
  EXPECT_EQ(WeatherImage, -1);
}

// The radar pixel for map block (cx, cy) on a radar of width rw and height
// rh, in its kept bottom-up rows.
unsigned char RadarPixel(int cx, int cy, int rw, int rh) {
  // Rows are padded to four bytes, 161 to 164, and the bottom row comes first: block (0, 0) of a
  // 161 by 91 radar is at 90 * 164 = 14760.
  const int stride = (rw + 3) / 4 * 4;
  return GetGImageBits(RadarImage)[(rh - cy - 1) * stride + cx];
}

TEST_F(StageMapTest, TheRadarSamplesTheLastPixelOfEachBlock) {
  // Ground everywhere but at the sampled pixel of some blocks; the blocks
  // of the last column and row are cut short by the map's edge.
  BattleTerrain terrain(1601, 905);
  terrain.Ground(0, 1601, 0);
  const auto air_block = [](int cx, int cy) { return (cx * 7 + cy * 3) % 4 == 0; };
  for (int cy = 0; cy <= 90; ++cy) {
    for (int cx = 0; cx <= 160; ++cx) {
      if (!air_block(cx, cy)) continue;
      // A block is 10 by 10 pixels and is sampled at offset 9, held to the map's edge: column 160
      // has only x 1600, and row 90 ends at y 904. Just the sampled pixel is air, so a sample
      // taken anywhere else in the block reads ground.
      const int x = std::min(10 * cx + 9, 1600);
      const int y = std::min(10 * cy + 9, 904);
      terrain.Fill(x, y, x + 1, y + 1, 0);
    }
  }
  AddRadar(161, 91);
  LoadMap(0, terrain);
  int wrong = 0;
  for (int cy = 0; cy <= 90; ++cy) {
    for (int cx = 0; cx <= 160; ++cx) {
      // The load writes 1 for air and 4 for ground.
      if (RadarPixel(cx, cy, 161, 91) != (air_block(cx, cy) ? 1 : 4)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
  // The radar's graph was made again from its new pixels, top row on top.
  platform::ClearDrawScreen();
  DrawGImage(0, 0, RadarImage, 0);
  const std::uint16_t air = Rgb565(0, 0, 96);
  const std::uint16_t ground = Rgb565(0, 200, 0);
  // The pattern gives 0 for (0, 0), air, and 7 mod 4 = 3 for (1, 0), ground. In the last column
  // (160, 90) gives 1390 mod 4 = 2, ground, and (160, 88) gives 1384 mod 4 = 0, air.
  EXPECT_EQ(platform::test::BackBufferPixel(0, 0), air);
  EXPECT_EQ(platform::test::BackBufferPixel(1, 0), ground);
  EXPECT_EQ(platform::test::BackBufferPixel(0, 1), ground);
  EXPECT_EQ(platform::test::BackBufferPixel(160, 90), ground);
  EXPECT_EQ(platform::test::BackBufferPixel(160, 88), air);
}

// A map of 1601 by 900 has 161 by 90 blocks. The 50 by 20 radar takes only the blocks of the top
// left corner; on the 203 by 97 one the pixels beyond column 160 and row 89 keep their 0.
TEST_F(StageMapTest, ARadarOfAnotherSizeIsWrittenOnlyWhereItReaches) {
  struct Case {
    int rw, rh;
  } cases[] = {{50, 20}, {203, 97}};
  BattleTerrain terrain(1601, 900);
  terrain.Ground(0, 1601, 450);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rw);
    // Frees the picture of the round before, whose slot would be lost once the variable is reset.
    if (RadarImage != -1) FreeGImage(RadarImage);
    RadarImage = -1;
    AddRadar(c.rw, c.rh);
    LoadMap(5, terrain);
    for (int cy = 0; cy < c.rh; ++cy) {
      for (int cx = 0; cx < c.rw; ++cx) {
        // Row 44 samples y 449, which is still air, and row 45 samples y 459, in the ground that
        // begins at 450.
        const int expected = cx > 160 || cy > 89 ? 0 : cy >= 45 ? 4 : 1;
        ASSERT_EQ(RadarPixel(cx, cy, c.rw, c.rh), expected) << cx << ", " << cy;
      }
    }
    FreeMapImages();
  }
}

TEST_F(StageMapTest, WithoutARadarPictureTheMapStillLoads) {
  BattleTerrain terrain(700, 450);
  terrain.Ground(0, 700, 300);
  AddStageMembers(6, terrain, 700, 450);
  RemoveMember("battle_bg/map_radar.bmp");
  OpenArchive();
  ASSERT_EQ(RadarImage, -1);
  EXPECT_EQ(LoadBattleMap(6), 0);
  EXPECT_EQ(MapWidth, 700);
}

// The mean is cut to a whole number: 100 + 400 + 701 = 1201, and a third of it is 400. State 99 or
// a shownLife of 0 leaves a tank out, while states 0, 1 and 2 all count. With no tank left, the
// answer is half the map's width, 1601 / 2 = 800, and no division by zero arises.
TEST_F(StageMapTest, TheTanksCentreCountsOnlyTanksThatShowLife) {
  MapWidth = 1601;
  struct Member {
    int tank, side, x, state, shownLife;
  };
  struct Case {
    const char* name;
    std::vector<Member> cast;
    int centre;
  } cases[] = {
      {"both sides", {{0, 0, 100, 2, 10}, {1, 1, 400, 1, 10}, {2, 1, 701, 0, 5}}, 400},
      {"the dead and the emptied are left out",
       {{0, 0, 100, 2, 10}, {1, 1, 400, 99, 10}, {2, 1, 700, 2, 0}, {3, 1, 300, 2, 1}},
       200},
      {"nobody counts", {{0, 0, 100, 99, 10}, {1, 1, 400, 2, 0}}, 800},
  };
  for (const Case& c : cases) {
    // Restarts both lists. Tanks of an earlier case keep their values but are no longer listed, so
    // they can't enter the mean.
    PlayerSideCount = EnemySideCount = 0;
    for (const Member& m : c.cast) {
      Tank& t = Tanks[m.tank];
      t.x = m.x;
      t.state = m.state;
      t.shownLife = m.shownLife;
      if (m.side == 0) {
        PlayerSideTanks[PlayerSideCount++] = m.tank;
      } else {
        EnemySideTanks[EnemySideCount++] = m.tank;
      }
    }
    EXPECT_EQ(GetTanksCenterX(), c.centre) << c.name;
  }
}

using GeneratedStageMapTest = GameDataTest;

TEST_F(GeneratedStageMapTest, EveryGeneratedStageLoads) {
  ResetBattleState();
  // LoadBattleMap writes the radar into a picture that is already loaded, so the test loads it
  // once, ahead of all the stages.
  RadarImage = LoadGImage("battle_bg/map_radar.bmp", 1, -1, 0, 0);
  ASSERT_NE(RadarImage, -1);
  for (int stage = 0; stage < kStageCount; ++stage) {
    SCOPED_TRACE(stage);
    ASSERT_EQ(LoadBattleMap(stage), 0);
    EXPECT_EQ(MapWidth, 1600);
    EXPECT_EQ(MapHeight, 900);
    EXPECT_EQ(BackgroundWidth, 1120);
    EXPECT_EQ(BackgroundHeight, 650);
    EXPECT_NE(WeatherImage, -1);
    EXPECT_EQ(FogTerrainImage != -1, stage >= 12);
    FreeMapImages();
  }
  RadarImage = -1;
  ResetBattleState();
}

}  // namespace
