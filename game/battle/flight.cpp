/*
 * Moves bullets in quarter-velocity steps on whole map pixels, with y growing downward.
 * LaunchBullet makes the first step itself; FlyLoneBullet then repeats the step functions until
 * its callback ends the flight.
 */
#include "game/battle/flight.h"

#include <cstdlib>

#include "game/battle/battle_state.h"
#include "media/angles.h"

void LaunchDirection(double angle, int facing, double* c, double* s) {
  *c = AngleCos(angle);
  *s = AngleSin(angle);
  if (facing == -1) *c = -*c;
}

// Power 70 gives 100.8, so speed 100.
int LaunchSpeed(int power) { return static_cast<int>(power * kPowerFactor); }

Bullet LaunchBullet(int speed, double c, double s, int x, int y) {
  Bullet bullet;
  bullet.vx = speed * c;
  bullet.vy = -speed * s;
  // Speed 100 with c 0.6 and s 0.8 from (300, 200) starts at (315, 156).
  bullet.x = static_cast<int>(speed * kStepFraction * c + x);
  bullet.y = static_cast<int>(speed * kStepFraction * (-s) + y - kBarrelHeight);
  bullet.steps = 1;
  return bullet;
}

void NextFlightPoint(const Bullet& bullet, int* nx, int* ny) {
  *nx = static_cast<int>(kStepFraction * bullet.vx + bullet.x);
  *ny = static_cast<int>(kStepFraction * bullet.vy + bullet.y);
}

void ChangeFlightVelocity(Bullet* bullet, int wind) {
  // The pull grows with the step count, so steps must be raised first: step 2 adds 0.01635.
  bullet->vy += kGravity * bullet->steps - kGravityHalf;
  if (bullet->vx > 0) {
    bullet->vx -= kDrag;
  } else {
    bullet->vx += kDrag;
  }
  if (wind != 0) bullet->vx += wind * kWindFactor;
}

int BulletDirectionIndex(double vx, double vy) { return static_cast<int>(AngleOf(vy, vx) * kDirectionFactor); }

// Column -1 means no event; column 100 holds x 85 to 115.
bool InsideEventColumn(int column, int x) { return column != -1 && std::abs(column - x) < kEventReach; }

bool TornadoTakes(int kind, int column, int nx, int ny) {
  return kind == kStageEventTornado && InsideEventColumn(column, nx) && ny > kTornadoFloor;
}

// The sign of caught_x alone picks the direction. Around column 200 a bullet moves right to 232,
// rising 4 a call, then jumps back to 168 and rises 16.
void SwirlAroundColumn(int caught_x, int column, int* carried_x, int* carried_y) {
  if (caught_x >= 0) {
    if (*carried_x < column + 32) {
      *carried_x += 8;
      *carried_y -= 4;
    } else {
      *carried_x = column - 32;
      *carried_y -= 16;
    }
  } else {
    if (*carried_x > column - 32) {
      *carried_x -= 8;
      *carried_y -= 4;
    } else {
      *carried_x = column + 32;
      *carried_y -= 16;
    }
  }
}

int FlyLoneBullet(Bullet bullet, int kind, int column, int wind, FlightEnd end, void* context) {
  for (;;) {
    bullet.steps += 1;
    int nx = 0;
    int ny = 0;
    NextFlightPoint(bullet, &nx, &ny);
    const bool taken = TornadoTakes(kind, column, nx, ny);
    ChangeFlightVelocity(&bullet, wind);
    bullet.x = nx;
    bullet.y = ny;
    // This is the only way out of the loop, so end must return non-zero at some point. It sees the
    // catching point but not the swirl.
    if (const int result = end(nx, ny, context)) return result;
    if (taken) {
      int carried_x = nx;
      int carried_y = ny;
      while (carried_y > kTornadoRelease) SwirlAroundColumn(nx, column, &carried_x, &carried_y);
      // Release at 16 or less lies above the tornado's floor of 48, so the bullet must fall past
      // that before it can be taken again.
      bullet.y = carried_y;
    }
  }
}
