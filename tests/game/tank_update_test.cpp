// The tank update outside the shot: animations, falling into the pit, the
// damage number with its blinking tint, the weak pose, the fog and the life
// gauge, observed in what the update draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "game/battle/battle_resources.h"
#include "game/battle/battle_state.h"
#include "game/battle/camera.h"
#include "game/battle/shot.h"
#include "media/input_poll.h"
#include "media/sound_slots.h"
#include "platform/screen.h"
#include "platform/test_seams.h"
#include "shot_scene_fixture.h"

namespace {

// Tank 0 (type 0, 1000 life) stands at (800, 700) and shows at screen
// (320, 366): its sprite covers (256, 286)-(383, 413), its gauge starts at
// (304, 374), and a damage number of three characters starts at x 308,
// 88 rows above the tank before it rises.
constexpr int kSpriteX = 270;
constexpr int kSpriteY = 400;
constexpr int kGaugeX = 310;
constexpr int kGaugeY = 377;
constexpr int kNumberX = 309;
constexpr int kNumberTop = 278;

class TankUpdateTest : public ShotSceneTest {
 protected:
  // Puts both tanks on flat ground at row 700. The camera's place is asserted because the screen
  // points above rest on it: 800 - 480 = 320 and 700 - 334 = 366.
  void SetUpField() {
    BattleTerrain terrain(1600, 900);
    terrain.Ground(0, 1600, 701);
    LoadShotMap(0, terrain);
    PlaceTank(0, 0, 800, 700);
    PlaceTank(1, 0, 1300, 700, 1, 1);
    Tanks[0].delay = 900;
    Tanks[1].delay = 100;
    CurrentTank = 0;
    SetCamera(800, 600, 0);
    ASSERT_EQ(CameraX, 480);
    ASSERT_EQ(CameraY, 334);
    GiveCellPoses(0);
    Tank& t = Tanks[0];
    t.maxLife = t.life = t.shownLife = 1000;
  }
  // One update of tank 0 onto a cleared screen.
  static void Update(int tank = 0) {
    platform::ClearDrawScreen();
    UpdateTank(tank);
  }
  // Cell n of the poses shows as palette index n + 1. Nothing drawn reads as -1 here, and a colour
  // outside the palette as -2.
  static int SpriteCell() { return ShownIndex(kSpriteX, kSpriteY) - 1; }
};

TEST_F(TankUpdateTest, FallingIntoThePitKills) {
  SetUpField();
  struct Case {
    int y;
    bool dies;
    int landed;
  };
  // 963 rows is the pit's depth at which a tank dies; the pit's floor is
  // at 964 (MapHeight 900 + 64).
  for (const Case& c : {Case{962, true, 963}, Case{957, false, 962}}) {
    // The dying case runs first and leaves state 99, life 0, the turn with tank 1 and the fall
    // sounding, so all of it is put back before the second case.
    Tank& t = Tanks[0];
    t.y = c.y;
    t.state = 2;
    t.life = t.shownLife = 1000;
    CurrentTank = 0;
    StopGSound(SoundTable[kSoundTankFall]);
    // From 957 one update falls five rows to 962, one short of the deadly depth; from 962 the
    // floor stops the tank at 963.
    Update();
    EXPECT_EQ(t.y, c.landed) << c.y;
    EXPECT_EQ(t.state == 99, c.dies) << c.y;
    EXPECT_EQ(t.life == 0 && t.shownLife == 0, c.dies) << c.y;
    EXPECT_EQ(Sounding(kSoundTankFall), c.dies) << c.y;
    EXPECT_EQ(CurrentTank, c.dies ? 1 : 0) << c.y;
  }
}

TEST_F(TankUpdateTest, DamageNumberRisesAndTheTankBlinksRed) {
  SetUpField();
  Tank& t = Tanks[0];
  t.popupDamage = 25;
  t.popupAge = 0;
  std::strcpy(t.damageText, "-25");
  Update();
  // The first update is tinted already; its colour is the reference for the light phase of the
  // blink.
  const std::uint16_t light = platform::test::BackBufferPixel(kSpriteX, kSpriteY);
  for (int frame = 2; frame <= 70; ++frame) {
    Update();
    // One row up for every two updates, to at most 20: row 277 at update 2, row 258 from update 40
    // on.
    const int top = kNumberTop - std::min(frame / 2, 20);
    if (frame <= 63) {
      EXPECT_EQ(ShownIndex(kNumberX, top), kDigitIndex + 21) << frame;      // '-'
      EXPECT_EQ(ShownIndex(kNumberX + 8, top), kDigitIndex + 12) << frame;  // '2'
      EXPECT_EQ(ShownIndex(kNumberX + 16, top), kDigitIndex + 15) << frame; // '5'
      EXPECT_NE(ShownIndex(kNumberX, top - 1), kDigitIndex + 21) << frame;
    } else {
      EXPECT_EQ(t.popupDamage, 0) << frame;
      EXPECT_EQ(ShownIndex(kNumberX, top), 0) << frame;
    }
    const std::uint16_t shown = platform::test::BackBufferPixel(kSpriteX, kSpriteY);
    if (frame <= 48) {
      EXPECT_EQ(SpriteCell(), -2) << frame;  // a tinted colour, no palette colour
      // Updates 1 to 3 are light, 4 to 7 different, 8 to 11 light again.
      EXPECT_EQ(shown == light, frame % 8 < 4) << frame;  // blinks every 4 frames
    } else {
      EXPECT_EQ(SpriteCell(), 0) << frame;
    }
  }
}

TEST_F(TankUpdateTest, WeakPoseBelowThirtyPercentOfShownLife) {
  SetUpField();
  Tank& t = Tanks[0];
  // 300 of 1000 is exactly 30 percent and keeps the normal pose; 299 falls below it. The tank's
  // life stays at 1000, so the pose must come from shownLife.
  t.shownLife = 300;
  Update();
  EXPECT_EQ(SpriteCell(), 0);
  t.shownLife = 299;
  Update();
  EXPECT_EQ(SpriteCell(), 5);
}

TEST_F(TankUpdateTest, LifeGaugeEmptiesInThirtySteps) {
  SetUpField();
  struct Case {
    int shownLife;
    int cell;  // -1: no gauge
  };
  // The cells fit 30 - shownLife * 30 / maxLife in whole numbers, held at 29: 34 gives 30 - 1 =
  // 29, while 33 gives 30 - 0 and is held back to 29.
  const Case cases[] = {{1000, 0}, {500, 15}, {34, 29}, {33, 29}, {1, 29}, {0, -1}};
  for (const Case& c : cases) {
    Tanks[0].shownLife = c.shownLife;
    Update();
    const int shown = ShownIndex(kGaugeX, kGaugeY);
    if (c.cell >= 0) {
      EXPECT_EQ(shown, kGaugeIndex + c.cell) << c.shownLife;
    } else {
      // The gauge point lies within the sprite's area, so without a gauge it may show the sprite;
      // any index outside the 30 gauge cells will do.
      EXPECT_TRUE(shown < kGaugeIndex || shown >= kGaugeIndex + 30) << c.shownLife;
    }
  }
}

TEST_F(TankUpdateTest, FogHidesAnEnemyButNotItsDamageNumber) {
  SetUpField();
  StageEvent = StageEventRecord{kStageEventFog, 100, 0, 0, 0};
  Tank& t = Tanks[0];
  t.popupDamage = 25;
  t.popupAge = 0;
  std::strcpy(t.damageText, "-25");
  for (int side : {1, 0}) {
    t.side = side;
    Update();
    // On the second pass the number has risen to row 277 but still covers this row.
    EXPECT_EQ(ShownIndex(kNumberX, kNumberTop), kDigitIndex + 21) << side;
    EXPECT_EQ(ShownIndex(kSpriteX, kSpriteY) == 0, side == 1) << side;
    EXPECT_EQ(ShownIndex(kGaugeX, kGaugeY) == 0, side == 1) << side;
  }
}

TEST_F(TankUpdateTest, TeleportingShooterIsHiddenButKeepsItsGauge) {
  SetUpField();
  Aim(0, -1, 30, 20);
  Tanks[0].teleportShot = 1;
  Update();  // the launch
  Update();
  // The tank is hidden during the flight, so the shot must still be in the air for the next check
  // to mean anything.
  ASSERT_TRUE(BulletFlying(Tanks[0], 0));
  EXPECT_EQ(ShownIndex(kSpriteX, kSpriteY), 0);
  EXPECT_EQ(ShownIndex(kGaugeX, kGaugeY), kGaugeIndex);
}

TEST_F(TankUpdateTest, BlockedReactionEndsWhereItsAnimationEnds) {
  SetUpField();
  PlaceTank(2, 4, 500, 700);  // the static target
  struct Case {
    int tank;
    int updates;
  };
  for (const Case& c : {Case{0, 51}, Case{2, 11}}) {
    Tank& t = Tanks[c.tank];
    t.state = 80;
    t.animCount = 0;
    int updates = 0;
    // The limit turns a reaction that doesn't end into a wrong count below instead of a hang.
    while (t.state == 80 && updates < 100) {
      Update(c.tank);
      ++updates;
      if (c.tank != 0) continue;
      if (updates == 1 || updates == 11 || updates == 31) {
        EXPECT_EQ(SpriteCell(), updates == 1 ? 20 : updates == 11 ? 21 : 22) << updates;
      }
    }
    EXPECT_EQ(updates, c.updates) << c.tank;
    EXPECT_EQ(t.state, 2) << c.tank;
    EXPECT_EQ(t.anim, 0) << c.tank;
  }
}

TEST_F(TankUpdateTest, WalkingAndWreckAnimations) {
  SetUpField();
  Tank& t = Tanks[0];
  GInputState.padWord = 0x2;
  std::vector<int> walk;
  for (int i = 0; i < 25; ++i) {
    Update();
    walk.push_back(SpriteCell());
  }
  // A new frame every sixth update, 2, 3, 4, 3 and round again.
  EXPECT_EQ(walk[0], 2);
  EXPECT_EQ(walk[5], 3);
  EXPECT_EQ(walk[11], 4);
  EXPECT_EQ(walk[17], 3);
  EXPECT_EQ(walk[23], 2);
  GInputState.padWord = 0;
  Update();
  EXPECT_EQ(SpriteCell(), 0);

  t.state = 99;
  t.animCount = 0;
  // A value above zero, so that the check below proves the update itself takes life to 0 in state
  // 99.
  t.life = 500;
  std::vector<int> wreck;
  for (int i = 0; i < 33; ++i) {
    Update();
    wreck.push_back(SpriteCell());
  }
  EXPECT_EQ(t.life, 0);
  EXPECT_EQ(wreck[0], 8);
  // Cells 8 to 11 change with each eighth update: the 8th shows 9, the 24th shows 11, and the 32nd
  // starts over with 8.
  EXPECT_EQ(wreck[6], 8);
  EXPECT_EQ(wreck[7], 9);
  EXPECT_EQ(wreck[23], 11);
  EXPECT_EQ(wreck[31], 8);
}

}  // namespace
