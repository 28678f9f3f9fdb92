#include "game/battle/battle_view.h"

#include "game/battle/battle_resources.h"
#include "game/battle/battle_state.h"
#include "game/battle/stage_events.h"
#include "game/battle/weather.h"
#include "media/angles.h"
#include "media/image_slots.h"
#include "media/sound_slots.h"
#include "platform/color.h"
#include "platform/draw_state.h"
#include "platform/shapes.h"

namespace {

constexpr int kViewWidth = 640;
constexpr int kViewHeight = 400;
constexpr int kRadarScale = 10;   // map pixels per radar pixel
constexpr int kRadarOpacity = 128;
constexpr int kNoTrailPoint = -255;
constexpr int kShotInFlight = 4;
constexpr int kDead = 99;

// The aiming arc's centre, radii and tilt per unit of shown slope.
constexpr int kArcX = 74;
constexpr int kArcY = 427;
constexpr int kArcInner = 8;
constexpr int kArcOuter = 40;
constexpr double kSlopeTilt = 4.5;

constexpr int kBarLeft = 225;
constexpr int kBarWidth = 320;
constexpr int kLifeScale = 1500;  // life points that fill the bar
constexpr int kMoveScale = 1400;  // movement points that fill the bar

// One plus sign of the radar: a 3 x 3 cross whose top-left is (sx, sy).
void DrawPlus(int sx, int sy, int color) {
  platform::DrawLine(sx, sy + 1, sx + 2, sy + 1, color);
  platform::DrawLine(sx + 1, sy, sx + 1, sy + 2, color);
}

// The bullets of the current tank's shot: the trail as pixels, the bullet
// itself (or where the tornado carries it) as a plus sign.
void DrawBulletTraces(int radar_width) {
  const Tank& shooter = Tanks[CurrentTank];
  if (shooter.state != kShotInFlight) return;
  const int yellow = platform::GetColor(255, 255, 0);
  const int n = shooter.tripleShot ? 3 : shooter.doubleShot ? 2 : 1;
  const int left = 639 - radar_width;
  for (int j = 0; j < n; ++j) {
    if (shooter.vx[j] == 0.0 || shooter.vy[j] == 0.0) continue;
    if (shooter.carried[j]) {
      DrawPlus(CarriedX[j] / kRadarScale + left, CarriedY[j] / kRadarScale - 3, yellow);
      continue;
    }
    for (int m = kTrailLength - 1; m >= 1; --m) {
      const int x = shooter.trailX[j][m];
      const int y = shooter.trailY[j][m];
      if (x == kNoTrailPoint || y == kNoTrailPoint) continue;
      platform::DrawPixel(x / kRadarScale + left, y / kRadarScale - 3, yellow);
    }
    DrawPlus(shooter.trailX[j][0] / kRadarScale + left, shooter.trailY[j][0] / kRadarScale - 3, yellow);
  }
}

// One segment from radius 8 to radius 40 of the arc, in direction (c, s)
// with the x offsets mirrored by x_sign and the y offsets by y_sign.
void DrawArcSegment(double c, double s, int x_sign, int y_sign, int color) {
  platform::DrawLine(kArcX + x_sign * static_cast<int>(kArcInner * c), kArcY + y_sign * static_cast<int>(kArcInner * s),
                     kArcX + x_sign * static_cast<int>(kArcOuter * c), kArcY + y_sign * static_cast<int>(kArcOuter * s),
                     color);
}

// The ground line under the tank and its angle limits and barrel angle.
void DrawArc(const Tank& tank) {
  const int ground = platform::GetColor(77, 136, 184);
  const int limit = platform::GetColor(0, 128, 0);
  const int current = platform::GetColor(224, 0, 67);
  const double tilt = tank.facing == -1 ? kSlopeTilt * tank.shownSlope : -kSlopeTilt * tank.shownSlope;
  const double c = AngleCos(tilt);
  const double s = AngleSin(tilt);
  DrawArcSegment(c, s, 1, -1, ground);
  DrawArcSegment(c, s, -1, 1, ground);
  // A barrel angle is drawn on the side the tank faces.
  const int x_sign = tank.facing == -1 ? -1 : 1;
  const int angles[3] = {tank.maxAngle, tank.minAngle, tank.angle};
  const int colors[3] = {limit, limit, current};
  for (int k = 0; k < 3; ++k) {
    const double a = angles[k] - kSlopeTilt * tank.shownSlope;
    DrawArcSegment(AngleCos(a), AngleSin(a), x_sign, -1, colors[k]);
  }
}

// Moves a shown value toward the real one: by 4 across a gap of more than
// 8, else by 1.
void Follow(int* shown, int real) {
  if (real > *shown + 8) {
    *shown += 4;
  } else if (real > *shown) {
    *shown += 1;
  } else if (real < *shown - 8) {
    *shown -= 4;
  } else if (real < *shown) {
    *shown -= 1;
  }
}

void DrawBars(const Tank& tank) {
  const int max_power = tank.maxPower != 0 ? tank.maxPower : 1;
  platform::DrawBox(kBarLeft, 428, kBarLeft + tank.shownLife * kBarWidth / kLifeScale, 437,
                    platform::GetColor(181, 235, 90), 1);
  platform::DrawBox(kBarLeft, 444, kBarLeft + tank.power * kBarWidth / max_power, 453, platform::GetColor(189, 16, 0),
                    1);
  platform::DrawBox(kBarLeft, 460, kBarLeft + tank.shownMove * kBarWidth / kMoveScale, 469,
                    platform::GetColor(198, 223, 57), 1);
}

}  // namespace

void DrawBattleField(int stage) {
  DrawGImageRect(0, 0, ParallaxX, ParallaxY, kViewWidth, kViewHeight, FogActive() ? FogBackgroundImage : BackgroundImage,
                 0);
  UpdateWeather(stage);
  UpdateStageEvent(stage);
  DrawGImageRect(0, 0, CameraX, CameraY, kViewWidth, kViewHeight, FogActive() ? FogTerrainImage : TerrainImage, 0);
}

void DrawRadar() {
  if (RadarShown == 0) return;
  const int rw = MapWidth / kRadarScale;
  const int rh = MapHeight / kRadarScale;
  platform::SetAlphaBlend(kRadarOpacity);
  DrawGImageRect(kViewWidth - rw, 0, 0, 0, rw, rh, RadarImage, 0);
  const bool fog = FogActive();
  for (int i = 0; i < TankCount; ++i) {
    const Tank& tank = Tanks[i];
    if (tank.y >= MapHeight) continue;
    if (tank.side == 1 && fog) continue;
    const int cell = tank.side == 1 ? 1 : i == 0 ? 0 : 2;
    DrawGDivImage(cell, tank.x / kRadarScale - rw + 639, tank.y / kRadarScale - 2, BattleImages.radarMarkers, 0);
  }
  DrawBulletTraces(rw);
  platform::SetAlphaBlend(platform::kBlendOff);
}

void DrawAimGauge(int tank) {
  if (tank >= 0 && tank < kMaxTanks) DrawArc(Tanks[tank]);
  for (int i = 0; i < TankCount; ++i) {
    Tank& t = Tanks[i];
    Follow(&t.shownLife, t.life);
    if (t.shownLife == 0 && t.state != kDead) {
      if (t.side == 1) PlayGSound(SoundTable[kSoundEnemyDeath], kGSoundOnce);
      t.state = kDead;
      t.animCount = 0;
      t.life = 0;
    }
    Follow(&t.shownMove, t.moveLeft);
    if (i == tank) DrawBars(t);
  }
}
