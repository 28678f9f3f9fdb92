#include "game/battle/battle_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle_view_fixture.h"
#include "game/battle/battle_resources.h"
#include "game/battle/battle_state.h"
#include "game/battle/stage_info.h"
#include "game/battle/stage_map.h"
#include "media/angles.h"
#include "media/image_slots.h"
#include "media/sound_slots.h"
#include "platform/screen.h"
#include "platform/test_seams.h"

namespace {

const BmpColor kLeftSky{200, 40, 40};
const BmpColor kRightSky{40, 40, 200};
const BmpColor kHighSky{40, 200, 40};

// A palette colour of a whitened copy: each component halfway to 319, at most 255.
BmpColor Whitened(BmpColor c) {
  const auto up = [](int v) { return static_cast<std::uint8_t>(std::min(255, (v + 319) >> 1)); };
  return {up(c.r), up(c.g), up(c.b)};
}

std::uint16_t To565(BmpColor c) { return Rgb565(c.r, c.g, c.b); }

// A 1120 x 650 background: rows above 150 kHighSky, below them kLeftSky
// left of x 560 and kRightSky from there.
std::string Background() {
  std::vector<std::vector<std::uint8_t>> rows(650, std::vector<std::uint8_t>(1120, 0));
  for (int y = 0; y < 650; ++y) {
    for (int x = 0; x < 1120; ++x) rows[y][x] = y < 150 ? 2 : x < 560 ? 0 : 1;
  }
  return MakeBmp({kLeftSky, kRightSky, kHighSky}, rows);
}

class BattleFieldTest : public BattleViewTest {
 protected:
  void SetUp() override {
    BattleViewTest::SetUp();
    AddEffectMembers();
    BattleTerrain terrain;
    terrain.Ground(300, terrain.Width(), 600);
    AddStageMembers(12, terrain);
    AddMember(StageInfo[12].background, Background());
    OpenArchive();
    ASSERT_EQ(LoadBattleMap(12), 0);
    LoadEffects();
    // No weather particles over the pixels read back.
    FreeGImage(WeatherImage);
    FreeGImage(FogWeatherImage);
    WeatherImage = FogWeatherImage = -1;
    CameraX = 200;
    CameraY = 500;
    ParallaxX = 500;
    ParallaxY = 100;
    CurrentTank = 0;
  }
};

TEST_F(BattleFieldTest, BackgroundAtTheParallaxAndTerrainAtTheCamera) {
  struct Case {
    StageEventRecord event;
    bool fog;
  } cases[] = {{{0, -1, 0, 0, 0}, false}, {{kStageEventFog, 800, 100, 50, 800}, true}, {{kStageEventFog, -1, 100, 0, 0}, false}};
  for (const Case& c : cases) {
    StageEvent = c.event;
    platform::ClearDrawScreen();
    DrawBattleField(12);
    const auto look = [&](BmpColor colour) { return To565(c.fog ? Whitened(colour) : colour); };
    EXPECT_EQ(Pixel(59, 99), look(kLeftSky)) << c.fog;    // background (559, 199), map (259, 599) air
    EXPECT_EQ(Pixel(60, 99), look(kRightSky)) << c.fog;   // background (560, 199)
    EXPECT_EQ(Pixel(20, 49), look(kHighSky)) << c.fog;    // background row 149
    EXPECT_EQ(Pixel(99, 100), look(kRightSky)) << c.fog;  // map (299, 600) air: background (599, 200)
    EXPECT_EQ(Pixel(100, 100), look(kTerrainGround)) << c.fog;  // map (300, 600) ground
    EXPECT_EQ(Pixel(100, 399), look(kTerrainGround)) << c.fog;
    EXPECT_EQ(Pixel(100, 400), 0) << c.fog;  // below the 640 x 400 view
  }
}

TEST_F(BattleFieldTest, TheColumnStandsBetweenBackgroundAndTerrain) {
  StageEvent = {kStageEventFireWall, 300, 100, 50, 300};
  FrameCount = 0;
  platform::ClearDrawScreen();
  DrawBattleField(12);
  // Column x 56..143 on the screen; tiles from screen y 828 upward, cells
  // from 15: the twelfth tile, at y 36..107, shows cell 10.
  EXPECT_EQ(Pixel(60, 90), ColumnCell565(1, 10));
  EXPECT_EQ(Pixel(120, 100), To565(kTerrainGround));  // ground covers the column
  EXPECT_EQ(Pixel(60, 100), ColumnCell565(1, 10));    // map x 260 is still air
}

class RadarTest : public BattleViewTest {
 protected:
  void SetUp() override {
    BattleViewTest::SetUp();
    OpenEffects();
    MapWidth = 1601;
    MapHeight = 900;
    RadarShown = 1;
    // Tank 0, an ally, an enemy and an enemy fallen to the map's bottom.
    const int xs[] = {500, 700, 900, 1100};
    const int ys[] = {400, 400, 400, 900};
    const int sides[] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
      Tanks[i] = Tank{};
      Tanks[i].x = xs[i];
      Tanks[i].y = ys[i];
      Tanks[i].side = sides[i];
      Tanks[i].state = 1;
    }
    TankCount = 4;
    CurrentTank = 0;
  }

  static std::uint16_t Base() { return HalfOver(RadarGrey565(), 0); }
  static std::uint16_t Yellow() { return Rgb565(255, 255, 0); }
  // The pixel inside the marker of a tank at map (x, y).
  static std::uint16_t MarkerPixel(int x, int y) { return Pixel(x / 10 + 479 + 1, y / 10 - 2 + 1); }
};

TEST_F(RadarTest, NothingWhileHidden) {
  RadarShown = 0;
  platform::ClearDrawScreen();
  DrawRadar();
  EXPECT_EQ(Pixel(600, 40), 0);
  EXPECT_EQ(MarkerPixel(500, 400), 0);
}

TEST_F(RadarTest, MarkersPerSideAndFog) {
  for (bool fog : {false, true}) {
    StageEvent = fog ? StageEventRecord{kStageEventFog, 800, 100, 50, 800} : StageEventRecord{0, -1, 0, 0, 0};
    platform::ClearDrawScreen();
    DrawRadar();
    EXPECT_EQ(Pixel(480, 0), Base()) << fog;
    EXPECT_EQ(Pixel(639, 89), Base()) << fog;
    EXPECT_EQ(Pixel(479, 0), 0) << fog;
    EXPECT_EQ(Pixel(480, 90), 0) << fog;
    EXPECT_EQ(MarkerPixel(500, 400), HalfOver(Marker565(0), Base())) << fog;
    EXPECT_EQ(MarkerPixel(700, 400), HalfOver(Marker565(2), Base())) << fog;
    EXPECT_EQ(MarkerPixel(900, 400), fog ? Base() : HalfOver(Marker565(1), Base())) << fog;
    EXPECT_EQ(MarkerPixel(1100, 900), Base()) << fog;  // y = MapHeight: not marked
  }
}

TEST_F(RadarTest, BulletTracesWhileTheShotFlies) {
  Tank& shooter = Tanks[0];
  shooter.state = 4;
  shooter.tripleShot = 1;
  for (int j = 0; j < 3; ++j) {
    for (int m = 0; m < 9; ++m) shooter.trailX[j][m] = shooter.trailY[j][m] = -255;
    shooter.vx[j] = 3.0;
    shooter.vy[j] = -1.0;
  }
  // Bullet 0: at (1000, 300) with two older points and two half-empty entries.
  shooter.trailX[0][0] = 1000;
  shooter.trailY[0][0] = 300;
  shooter.trailX[0][1] = 950;
  shooter.trailY[0][1] = 320;
  shooter.trailX[0][8] = 900;
  shooter.trailY[0][8] = 340;
  shooter.trailX[0][2] = 920;  // y empty
  shooter.trailY[0][3] = 330;  // x empty
  // Bullet 1 has stopped on one axis.
  shooter.vx[1] = 0.0;
  shooter.trailX[1][0] = 1200;
  shooter.trailY[1][0] = 500;
  // Bullet 2 is in the tornado, drawn where it is carried.
  shooter.carried[2] = 1;
  shooter.trailX[2][0] = 1300;
  shooter.trailY[2][0] = 600;
  CarriedX[2] = 1400;
  CarriedY[2] = 200;

  StageEvent = {kStageEventFog, 800, 100, 50, 800};  // the fog hides no trace
  platform::ClearDrawScreen();
  DrawRadar();
  const std::uint16_t once = HalfOver(Yellow(), Base());
  const std::uint16_t twice = HalfOver(Yellow(), once);
  // Plus sign at (579, 27): arms once, the centre drawn by both lines.
  EXPECT_EQ(Pixel(579, 28), once);
  EXPECT_EQ(Pixel(581, 28), once);
  EXPECT_EQ(Pixel(580, 27), once);
  EXPECT_EQ(Pixel(580, 29), once);
  EXPECT_EQ(Pixel(580, 28), twice);
  EXPECT_EQ(Pixel(579, 27), Base());
  EXPECT_EQ(Pixel(574, 29), once);  // trail point 1
  EXPECT_EQ(Pixel(569, 31), once);  // trail point 8
  EXPECT_EQ(Pixel(454, 30), 0);       // (-255, 330): not a point
  EXPECT_EQ(Pixel(600, 47), Base());  // bullet 1: (1200, 500)
  EXPECT_EQ(Pixel(610, 57), Base());  // bullet 2's own position is not drawn
  EXPECT_EQ(Pixel(620, 18), twice);  // bullet 2 carried: plus at (619, 17)

  shooter.state = 3;
  platform::ClearDrawScreen();
  DrawRadar();
  EXPECT_EQ(Pixel(580, 28), Base());
}

class AimGaugeTest : public BattleViewTest {
 protected:
  void SetUp() override {
    BattleViewTest::SetUp();
    OpenEffects();
    for (int i = 0; i < 2; ++i) {
      Tanks[i] = Tank{};
      Tanks[i].state = 2;
      Tanks[i].life = Tanks[i].shownLife = 950;
      Tanks[i].moveLeft = Tanks[i].shownMove = 500;
      Tanks[i].maxPower = 40;
      Tanks[i].side = i;
    }
    TankCount = 2;
  }
};

// The point at radius r of the arc in direction a, each product truncated
// before it is added, the x offset mirrored by x_sign, the y by y_sign.
struct ArcPoint {
  int x, y;
};
ArcPoint ArcEnd(double a, int r, int x_sign, int y_sign) {
  return {74 + x_sign * static_cast<int>(r * AngleCos(a)), 427 + y_sign * static_cast<int>(r * AngleSin(a))};
}

TEST_F(AimGaugeTest, TheArcOfAngleThirtyOnSlopeTwo) {
  const std::uint16_t current = Rgb565(224, 0, 67);
  const std::uint16_t limit = Rgb565(0, 128, 0);
  const std::uint16_t ground = Rgb565(77, 136, 184);
  Tank& t = Tanks[0];
  t.angle = 30;
  t.minAngle = 9;   // leaves at 0 degrees
  t.maxAngle = 99;  // leaves at 90 degrees
  t.shownSlope = 2;
  struct Case {
    int facing;
    int x_near, x_far;  // the current angle's ends at y 425 and 413
    double tilt;        // of the ground line
  } cases[] = {{1, 67, 37, -9.0}, {-1, 81, 111, 9.0}};
  for (const Case& c : cases) {
    t.facing = c.facing;
    platform::ClearDrawScreen();
    DrawAimGauge(0);
    EXPECT_EQ(Pixel(c.x_near, 425), current) << c.facing;
    EXPECT_EQ(Pixel(c.x_far, 413), current) << c.facing;
    EXPECT_EQ(Pixel(148 - c.x_near, 425), 0) << c.facing;  // nothing on the other side
    const int x_sign = c.facing;
    for (double a : {0.0, 90.0}) {
      const ArcPoint inner = ArcEnd(a, 8, x_sign, -1);
      const ArcPoint outer = ArcEnd(a, 40, x_sign, -1);
      EXPECT_EQ(Pixel(inner.x, inner.y), limit) << c.facing << " " << a;
      EXPECT_EQ(Pixel(outer.x, outer.y), limit) << c.facing << " " << a;
    }
    EXPECT_EQ(Pixel(74, ArcEnd(90.0, 40, 1, -1).y - 1), 0) << c.facing;
    for (int side : {1, -1}) {
      const ArcPoint inner = ArcEnd(c.tilt, 8, side, -side);
      const ArcPoint outer = ArcEnd(c.tilt, 40, side, -side);
      EXPECT_EQ(Pixel(inner.x, inner.y), ground) << c.facing << " " << side;
      EXPECT_EQ(Pixel(outer.x, outer.y), ground) << c.facing << " " << side;
    }
  }
}

TEST_F(AimGaugeTest, ShownLifeFollowsAndDeathComesWithIt) {
  Tank& enemy = Tanks[1];
  enemy.life = 0;
  for (int f = 1; f < 242; ++f) DrawAimGauge(0);
  EXPECT_EQ(enemy.shownLife, 1);
  EXPECT_EQ(enemy.state, 2);
  EXPECT_EQ(CheckGSound(SoundTable[kSoundEnemyDeath]), 0);
  enemy.animCount = 7;
  DrawAimGauge(0);
  EXPECT_EQ(enemy.shownLife, 0);
  EXPECT_EQ(enemy.state, 99);
  EXPECT_EQ(enemy.animCount, 0);
  EXPECT_EQ(CheckGSound(SoundTable[kSoundEnemyDeath]), 1);
  StopGSound(SoundTable[kSoundEnemyDeath]);

  // The player's side dies silently.
  Tank& player = Tanks[0];
  player.life = 0;
  player.shownLife = 3;
  for (int f = 0; f < 2; ++f) DrawAimGauge(0);
  EXPECT_EQ(player.state, 2);
  DrawAimGauge(0);
  EXPECT_EQ(player.state, 99);
  EXPECT_EQ(CheckGSound(SoundTable[kSoundEnemyDeath]), 0);
}

TEST_F(AimGaugeTest, HealAndMovementClimbByFourThenByOne) {
  Tank& t = Tanks[1];
  t.life = 120;
  t.shownLife = 100;
  t.moveLeft = 0;
  t.shownMove = 12;
  std::vector<int> life, move;
  for (int f = 0; f < 12; ++f) {
    DrawAimGauge(0);
    life.push_back(t.shownLife);
    move.push_back(t.shownMove);
  }
  EXPECT_EQ(life, (std::vector<int>{104, 108, 112, 113, 114, 115, 116, 117, 118, 119, 120, 120}));
  EXPECT_EQ(move, (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0}));
}

TEST_F(AimGaugeTest, BarsFromX225) {
  const std::uint16_t life = Rgb565(181, 235, 90);
  const std::uint16_t power = Rgb565(189, 16, 0);
  const std::uint16_t move = Rgb565(198, 223, 57);
  Tank& t = Tanks[0];
  struct Case {
    int shownLife, power, maxPower, shownMove;
    int life_end, power_end, move_end;  // first pixel right of each bar
  } cases[] = {
      {1500, 20, 40, 1400, 545, 385, 545},
      {950, 1, 0, 700, 427, 545, 385},  // max power 0 counts as 1
      {4, 0, 0, 4, 225, 225, 225},      // less than a pixel: nothing
  };
  for (const Case& c : cases) {
    t.life = t.shownLife = c.shownLife;
    t.power = c.power;
    t.maxPower = c.maxPower;
    t.moveLeft = t.shownMove = c.shownMove;
    platform::ClearDrawScreen();
    DrawAimGauge(0);
    const struct {
      int top, end;
      std::uint16_t colour;
    } bars[] = {{428, c.life_end, life}, {444, c.power_end, power}, {460, c.move_end, move}};
    for (const auto& bar : bars) {
      if (bar.end > 225) {
        EXPECT_EQ(Pixel(225, bar.top), bar.colour) << c.shownLife << " bar " << bar.top;
        EXPECT_EQ(Pixel(bar.end - 1, bar.top + 8), bar.colour) << c.shownLife << " bar " << bar.top;
      }
      EXPECT_EQ(Pixel(bar.end, bar.top), 0) << c.shownLife << " bar " << bar.top;
      EXPECT_EQ(Pixel(225, bar.top - 1), 0) << c.shownLife << " bar " << bar.top;
      EXPECT_EQ(Pixel(225, bar.top + 9), 0) << c.shownLife << " bar " << bar.top;
    }
  }
}

TEST_F(AimGaugeTest, OnlyTheGivenTanksBarsAreDrawn) {
  Tanks[0].shownLife = Tanks[0].life = 0;
  Tanks[0].state = 99;
  Tanks[0].moveLeft = Tanks[0].shownMove = 0;
  Tanks[1].life = 0;
  platform::ClearDrawScreen();
  DrawAimGauge(0);
  EXPECT_EQ(Pixel(225, 428), 0);
  EXPECT_EQ(Tanks[1].shownLife, 946);
}

}  // namespace
