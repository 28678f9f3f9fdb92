// Explosions: their timing, the crater cut in the kept images and graphs,
// the damage by damage map and armour roll, the selectors and the end of
// the shot.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/battle/battle_resources.h"
#include "game/battle/battle_state.h"
#include "game/battle/explosions.h"
#include "game/battle/kept_picture.h"
#include "game/battle/shot.h"
#include "game/battle/stage_map.h"
#include "game/main/save_data.h"
#include "media/image_slots.h"
#include "platform/screen.h"
#include "platform/test_seams.h"
#include "shot_scene_fixture.h"

namespace {

std::uint16_t GraphPixel(int slot, int x, int y) {
  int pitch = 0;
  auto* pixels = static_cast<const std::uint8_t*>(LockGImage(slot, &pitch));
  if (pixels == nullptr) return 0xFFFF;
  std::uint16_t value = 0;
  std::memcpy(&value, pixels + y * pitch + 2 * x, 2);
  UnlockGImage(slot);
  return value;
}

int KeptIndex(int slot, int x, int y) {
  KeptPicture picture{};
  if (!GetKeptPicture(slot, &picture) || !InsidePicture(picture, x, y)) return -1;
  return *KeptPixel(picture, x, y);
}

// Ground from row 500 down (or everywhere), tank 0 the shooter at
// (300, 500), crater stamp 1 a 21 x 21 square, damage map 1 a 21 x 21
// square of one value.
class ExplosionTest : public ShotSceneTest {
 protected:
  void SetUpField(int stage = 0, int ground_top = 500, int damage = 100, int width = 1600) {
    BattleTerrain terrain(width, 900);
    terrain.Ground(0, width, ground_top);
    AddStamp(1, FlatRows(21, 21, 1));
    AddTopDownStamp(2, FlatRows(21, 21, 1));
    AddDamageMap(1, FlatRows(21, 21, static_cast<std::uint8_t>(damage)));
    LoadShotMap(stage, terrain);
    PlaceTank(0, 0, 300, 500);
    CurrentTank = 0;
    Tanks[0].state = 4;
    Tanks[0].delay = 900;
  }
  int AddTarget(int tank, int x, int side = 1) {
    PlaceTank(tank, 0, x, 500, 1, side);
    Tanks[tank].delay = 100 + tank;
    return tank;
  }
};

TEST_F(ExplosionTest, CraterAndDamageComeWithTheSeventhUpdate) {
  SetUpField();
  AddTarget(1, 800);
  const int life = Tanks[1].life;
  platform::test::ScriptRandom({0});
  ArmExplosion(0, 0, 800, 505);
  EXPECT_EQ(Explosion[0].stamp, StampImages[1]);
  EXPECT_EQ(Explosion[0].damageMap, DamageMapImages[1]);
  EXPECT_EQ(Explosion[0].shooter, 0);
  for (int update = 1; update <= 25; ++update) {
    UpdateExplosions();
    const bool blasted = update >= 7;
    EXPECT_EQ(IsSolid(800, 505, 1) == 0, blasted) << update;
    EXPECT_EQ(Tanks[1].life, blasted ? life - 100 : life) << update;
    EXPECT_EQ(Explosion[0].frame, update <= 24 ? update : -1) << update;
  }
  EXPECT_EQ(Tanks[0].state, 1);  // the last explosion ended the shot
  EXPECT_EQ(CurrentTank, 1);
}

TEST_F(ExplosionTest, EffectShowsHalfTransparentOverTheImpactForTwentyFourFrames) {
  SetUpField(0, 800);
  ArmExplosion(0, 0, 800, 300);  // on screen at (320, 300), the effect cell's point (105, 120)
  for (int update = 1; update <= 25; ++update) {
    platform::ClearDrawScreen();
    UpdateExplosions();
    const std::uint16_t shown = platform::test::BackBufferPixel(320, 300);
    if (update <= 24) {
      EXPECT_NE(shown, 0) << update;
      EXPECT_EQ(ShownIndex(320, 300), -1) << update;  // blended with the black behind it
      const std::uint16_t unblended = Rgb565(update % 32 * 8, 64 + update / 32 * 24, 200);
      EXPECT_LT(shown & 0x1F, unblended & 0x1F) << update;  // blue 200 shows as about 150
    } else {
      EXPECT_EQ(shown, 0) << update;  // frame 24 has no cell
    }
  }
}

TEST_F(ExplosionTest, CraterCutsKeptImagesAndGraphsAndSurvivesARestore) {
  SetUpField(12);  // a stage with the whitened terrain copy
  ASSERT_NE(FogTerrainImage, -1);
  const std::uint16_t ground = GraphPixel(TerrainImage, 800, 505);
  ASSERT_NE(ground, 0);
  CutCrater(StampImages[1], 800, 505);
  for (int slot : {TerrainImage, FogTerrainImage}) {
    EXPECT_EQ(KeptIndex(slot, 790, 500), 0);
    EXPECT_EQ(KeptIndex(slot, 810, 515), 0);
    EXPECT_EQ(KeptIndex(slot, 811, 515), 1);
    EXPECT_EQ(KeptIndex(slot, 800, 516), 1);
    EXPECT_EQ(GraphPixel(slot, 790, 500), 0);
    EXPECT_NE(GraphPixel(slot, 811, 515), 0);
  }
  EXPECT_EQ(KeptIndex(RadarImage, 80, 50), 1);
  EXPECT_EQ(GraphPixel(RadarImage, 80, 50), GraphPixel(RadarImage, 0, 0));
  EXPECT_EQ(IsSolid(800, 505, 1), 0);

  RestoreGScreen();
  EXPECT_EQ(GraphPixel(TerrainImage, 790, 500), 0);
  EXPECT_EQ(GraphPixel(TerrainImage, 811, 515), ground);
  EXPECT_EQ(GraphPixel(FogTerrainImage, 790, 500), 0);
  EXPECT_EQ(GraphPixel(RadarImage, 80, 50), Rgb565(0, 0, 96));  // the radar's air colour
  EXPECT_EQ(IsSolid(800, 505, 1), 0);
}

TEST_F(ExplosionTest, CraterAtTheMapsCornersCutsOnlyInside) {
  SetUpField(0, 0, 100, 1601);  // all ground; the radar (160 x 90) ends before the map's last column
  CutCrater(StampImages[1], 0, 0);
  EXPECT_EQ(KeptIndex(TerrainImage, 0, 0), 0);
  EXPECT_EQ(KeptIndex(TerrainImage, 10, 10), 0);
  EXPECT_EQ(KeptIndex(TerrainImage, 11, 0), 1);
  EXPECT_EQ(KeptIndex(TerrainImage, 0, 11), 1);
  CutCrater(StampImages[1], 1600, 899);
  EXPECT_EQ(KeptIndex(TerrainImage, 1590, 889), 0);
  EXPECT_EQ(KeptIndex(TerrainImage, 1600, 899), 0);
  EXPECT_EQ(KeptIndex(TerrainImage, 1589, 899), 1);
  EXPECT_EQ(KeptIndex(RadarImage, 159, 88), 1);
  EXPECT_EQ(KeptIndex(RadarImage, 0, 0), 1);
}

TEST_F(ExplosionTest, MissingOrTopDownPicturesCutAndReachNothing) {
  SetUpField();
  AddTarget(1, 800);
  CutCrater(-1, 800, 505);
  CutCrater(StampImages[2], 800, 505);  // rows stored top-down
  EXPECT_EQ(IsSolid(800, 505, 1), 1);
  const int radar = RadarImage;
  RadarImage = -1;
  CutCrater(StampImages[1], 800, 505);
  RadarImage = radar;
  EXPECT_EQ(IsSolid(800, 505, 1), 0);
  Log();
  ApplyBlastDamage(-1, 800, 505, 0);
  EXPECT_EQ(Tanks[1].life, Tanks[1].maxLife);
  EXPECT_EQ(HitCount, 0);
  EXPECT_EQ(Log(), (std::vector<std::string>{"Hit:S:0,H:0."}));
}

TEST_F(ExplosionTest, ArmourRollSetsTheDamage) {
  SetUpField(0, 500, 200);
  AddTarget(1, 800);
  struct Case {
    int roll;
    int damage;
  };
  for (const Case& c : {Case{0, 200}, Case{80, 120}}) {
    Tank& t = Tanks[1];
    t.life = 950;
    t.popupDamage = 0;
    platform::test::ScriptRandom({c.roll});
    ApplyBlastDamage(DamageMapImages[1], 800, 505, 0);
    EXPECT_EQ(t.life, 950 - c.damage) << c.roll;
    EXPECT_EQ(t.popupDamage, c.damage) << c.roll;
    EXPECT_EQ(std::string(t.damageText), "-" + std::to_string(c.damage)) << c.roll;
  }
  EXPECT_EQ(Tanks[1].gotDamage, 1);
  EXPECT_EQ(Tanks[0].hitLanded, 1);
}

TEST_F(ExplosionTest, EachTankTakesTheLargestValueWithinItsBox) {
  SetUpField();
  PixelRows rising = FlatRows(41, 41, 0);
  for (auto& row : rising) {
    for (int c = 0; c < 41; ++c) row[c] = static_cast<std::uint8_t>(c + 1);
  }
  AddDamageMap(3, rising);
  OpenArchive();
  DamageMapImages[3] = LoadGImage("chakudan/dm03.bmp", 1, -1, 0, 0);
  AddTarget(1, 790);  // its box reaches map column 806, value 27
  AddTarget(2, 830);  // the map's last column, value 41
  AddTarget(3, 900);  // out of reach
  platform::test::ScriptRandom({0, 0});
  ApplyBlastDamage(DamageMapImages[3], 800, 505, 0);
  EXPECT_EQ(Tanks[1].popupDamage, 26);
  EXPECT_EQ(Tanks[2].popupDamage, 40);
  EXPECT_EQ(Tanks[3].popupDamage, 0);
  EXPECT_EQ(Tanks[3].gotDamage, 0);
  EXPECT_EQ(platform::test::ScriptedRandomLeft(), 0);
}

TEST_F(ExplosionTest, SmallestValueReachesWithoutDamage) {
  SetUpField(0, 500, 1);
  AddTarget(1, 800);
  Tank& t = Tanks[1];
  t.popupAge = 30;
  ApplyBlastDamage(DamageMapImages[1], 800, 505, 0);
  EXPECT_EQ(t.life, t.maxLife);
  EXPECT_EQ(t.popupDamage, 0);
  EXPECT_EQ(t.popupAge, 0);
  EXPECT_EQ(t.gotDamage, 1);
  EXPECT_EQ(Tanks[0].hitLanded, 1);
  EXPECT_EQ(HitCount, 1);
}

TEST_F(ExplosionTest, FireWallAndItemMissileChangeTheDamage) {
  SetUpField(0, 500, 200);
  PixelRows wide = FlatRows(121, 21, 200);
  AddDamageMap(3, wide);
  OpenArchive();
  DamageMapImages[3] = LoadGImage("chakudan/dm03.bmp", 1, -1, 0, 0);
  AddTarget(1, 780);
  AddTarget(2, 820);
  struct Case {
    const char* name;
    int powered, itemShot;
    int damage1, damage2, stun1, itemShotAfter;
  };
  const Case cases[] = {
      {"plain", 0, 0, 200, 200, 0, 0},
      {"powered_doubles_and_ignores_the_item", 1, 1, 400, 400, 0, 1},
      {"item_missile_halves_and_stuns_the_first_only", 0, 1, 100, 200, 3, 0},
  };
  for (const Case& c : cases) {
    for (int i : {1, 2}) {
      Tanks[i].life = 950;
      Tanks[i].stun = 0;
    }
    Tanks[0].powered = c.powered;
    Tanks[0].itemShot = c.itemShot;
    platform::test::ScriptRandom({0, 0});
    ApplyBlastDamage(DamageMapImages[3], 800, 505, 0);
    EXPECT_EQ(950 - Tanks[1].life, c.damage1) << c.name;
    EXPECT_EQ(950 - Tanks[2].life, c.damage2) << c.name;
    EXPECT_EQ(Tanks[1].stun, c.stun1) << c.name;
    EXPECT_EQ(Tanks[2].stun, 0) << c.name;
    EXPECT_EQ(Tanks[0].itemShot, c.itemShotAfter) << c.name;
  }
}

TEST_F(ExplosionTest, ItemMissileHalvingGivesAtLeastOne) {
  SetUpField(0, 500, 1);
  AddTarget(1, 800);
  Tanks[0].itemShot = 1;
  ApplyBlastDamage(DamageMapImages[1], 800, 505, 0);
  EXPECT_EQ(Tanks[1].life, Tanks[1].maxLife - 1);
  EXPECT_EQ(Tanks[1].stun, 3);
}

TEST_F(ExplosionTest, WhoseBlastItIs) {
  SetUpField(0, 500, 20);
  AddTarget(1, 800);
  // Tank 0 in its own blast: a hit, but no damage flags.
  platform::test::ScriptRandom({0});
  ApplyBlastDamage(DamageMapImages[1], 300, 505, 0);
  EXPECT_EQ(HitCount, 1);
  EXPECT_LT(Tanks[0].life, Tanks[0].maxLife);
  EXPECT_EQ(Tanks[0].gotDamage, 0);
  EXPECT_EQ(Tanks[0].hitLanded, 0);
  // Another tank's blast on tank 0 does not count for tank 0.
  ApplyBlastDamage(DamageMapImages[1], 300, 505, 1);
  EXPECT_EQ(HitCount, 1);
  EXPECT_EQ(Tanks[0].gotDamage, 1);
  EXPECT_EQ(Tanks[1].hitLanded, 1);
  // A dead tank is never reached.
  Tanks[1].state = 99;
  const int life = Tanks[1].life;
  ApplyBlastDamage(DamageMapImages[1], 800, 505, 0);
  EXPECT_EQ(Tanks[1].life, life);
  EXPECT_EQ(HitCount, 1);
}

TEST_F(ExplosionTest, KillingTheTargetSendsAComputerShooterBackToPlanning) {
  SetUpField(0, 500, 6);  // h = 3
  AddTarget(1, 800);
  AddTarget(2, 1200);
  struct Case {
    int roll, damage, aiState;
  };
  // 3 + (100 - 10) x 3 / 100 = 5 leaves life 0, not below: not killed.
  for (const Case& c : {Case{10, 5, 2}, Case{0, 6, 0}}) {
    Tanks[1].life = 5;
    Tanks[1].popupDamage = 0;
    Tanks[2].aiTarget = 1;
    Tanks[2].aiState = 2;
    platform::test::ScriptRandom({c.roll});
    ApplyBlastDamage(DamageMapImages[1], 800, 505, 2);
    EXPECT_EQ(Tanks[1].popupDamage, c.damage) << c.roll;
    EXPECT_EQ(Tanks[1].life, 0) << c.roll;
    EXPECT_EQ(Tanks[2].aiState, c.aiState) << c.roll;
  }
}

TEST_F(ExplosionTest, HitLogCountsShotsAndHits) {
  SetUpField();
  AddTarget(1, 800);
  ShotCount = 5;
  HitCount = 2;
  Log();
  ApplyBlastDamage(DamageMapImages[1], 800, 505, 0);
  EXPECT_EQ(Log(), (std::vector<std::string>{"Hit:S:5,H:3."}));
}

TEST_F(ExplosionTest, SlotKeepsItsShooterAfterTheTurnPassed) {
  SetUpField();
  AddTarget(1, 800);
  AddTarget(2, 1200);
  Tanks[0].powered = 1;
  platform::test::ScriptRandom({0});
  ArmExplosion(0, 0, 800, 505);
  CurrentTank = 2;  // the turn passed meanwhile
  Tanks[2].state = 2;
  for (int i = 0; i < 25; ++i) UpdateExplosions();
  EXPECT_EQ(Tanks[1].popupDamage, 200);  // tank 0's powered shot
  EXPECT_EQ(HitCount, 1);
  EXPECT_EQ(Tanks[0].hitLanded, 1);
  EXPECT_EQ(Tanks[2].state, 2);  // its turn goes on
  EXPECT_EQ(CurrentTank, 2);
}

TEST(ExplosionSelectorTest, TierOfThePassLevelPicksStampAndDamageMap) {
  for (int n = 1; n <= kStampCount; ++n) StampImages[n] = 100 + n;
  for (int n = 1; n <= kDamageMapCount; ++n) DamageMapImages[n] = 200 + n;
  StampImages[0] = DamageMapImages[0] = -1;
  struct Case {
    int type, special, level, stamp, damageMap;
  };
  const Case cases[] = {
      {0, 0, 9, 1, 1},   {0, 0, 10, 2, 2},  {0, 0, 19, 2, 2},  {0, 0, 20, 2, 3},
      {0, 0, 31, 2, 3},  {0, 0, 32, 3, 4},  {1, 1, 32, 18, 24}, {3, 1, 0, 22, 29},
      {5, 0, 32, 1, 1},  {6, 1, 32, 2, 2},  {4, 0, 32, -1, -1},
  };
  for (const Case& c : cases) {
    Tanks[3].type = c.type;
    Tanks[3].special = c.special;
    for (int& level : PassLevel) level = 0;
    PassLevel[c.type < 4 ? c.type : 0] = c.level;
    const int stamp = c.stamp < 0 ? -1 : 100 + c.stamp;
    const int damage_map = c.damageMap < 0 ? -1 : 200 + c.damageMap;
    EXPECT_EQ(GetCraterStamp(3), stamp) << c.type << " " << c.level;
    EXPECT_EQ(GetDamageMap(3), damage_map) << c.type << " " << c.level;
  }
  Tanks[3] = Tank{};
}

TEST(ExplosionSelectorTest, EffectCycleStepsThroughEveryGroupTogether) {
  for (int n = 1; n <= kBombEffectCount; ++n) BombEffects[n] = 300 + n;
  BombEffectCycle = 0;
  struct Step {
    int type, sheet;
  };
  const Step steps[] = {{1, 308}, {0, 303}, {2, 304}, {5, 302}, {1, 309}, {2, 304}};
  for (const Step& s : steps) {
    Tanks[3].type = s.type;
    EXPECT_EQ(GetBombEffect(3), s.sheet);
  }
  BombEffectCycle = 0;
  Tanks[3] = Tank{};
}

TEST_F(ExplosionTest, FinishShotFiresTheNextVolleyOrPassesTheTurn) {
  SetUpField();
  AddTarget(1, 800);
  struct Case {
    const char* name;
    int state, volleys, special;
    int stateAfter, volleysAfter, current;
  };
  const Case cases[] = {
      {"next_volley", 4, 2, 1, 4, 1, 0},
      {"last_volley", 4, 1, 0, 1, 0, 1},
      {"no_volleys", 4, 0, 0, 1, 0, 1},
      {"dead_tank_gets_no_volley", 99, 2, 0, 99, 1, 1},
  };
  for (const Case& c : cases) {
    CurrentTank = 0;
    Tank& t = Tanks[0];
    t.state = c.state;
    t.life = c.state == 99 ? 0 : 500;
    t.volleys = c.volleys;
    t.special = c.special;
    t.power = 17;
    t.animCount = 9;
    t.powered = t.itemShot = t.teleportShot = t.doubleShot = t.tripleShot = 1;
    FinishShot();
    EXPECT_EQ(t.state, c.stateAfter) << c.name;
    EXPECT_EQ(t.volleys, c.volleysAfter) << c.name;
    EXPECT_EQ(CurrentTank, c.current) << c.name;
    EXPECT_EQ(t.animCount, 0) << c.name;
    EXPECT_EQ(t.powered + t.itemShot + t.teleportShot + t.doubleShot, 0) << c.name;
    EXPECT_EQ(t.tripleShot, c.special) << c.name;  // set again by the next volley's special shot
    if (c.stateAfter == 4) {
      EXPECT_EQ(t.lastPower, 17) << c.name;
      EXPECT_EQ(t.bulletSprite, BattleImages.bulletTama) << c.name;
    } else {
      EXPECT_EQ(t.power, 0) << c.name;
    }
  }
}

}  // namespace
