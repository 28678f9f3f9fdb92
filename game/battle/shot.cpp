/*
 * Runs a tank's shot from launch to the end of its turn. RunShotPhase is called once a frame: the
 * first call launches the bullets, later ones move each flying bullet through FlyBullet, which
 * walks the path to the new point and then explodes, teleports or stops the bullet. The state lies
 * in the tank itself: velocities, trails, shot flags and animCount, where trail entry 0 is a
 * bullet's current point. Clearing the shot flags lowers the bullet count, and that is how surplus
 * bullets get stopped. The turn passes only when no bullet flies and the explosion slots are idle,
 * or at once after a teleport.
 */
#include "game/battle/shot.h"

#include "game/battle/battle_resources.h"
#include "game/battle/battle_state.h"
#include "game/battle/explosions.h"
#include "game/battle/flight.h"
#include "game/battle/movement.h"
#include "game/battle/stage_map.h"
#include "game/battle/tank_types.h"
#include "game/battle/turn_order.h"
#include "media/image_slots.h"
#include "media/sound_slots.h"
#include "platform/log.h"

// Nine cells serve sixteen directions: cells 1 to 7 appear twice, plain and mirrored, while 0 and
// 8 appear once.
const BulletDirection BulletDirections[16] = {{4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}, {1, 1}, {2, 1}, {3, 1},
                                              {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 0}, {7, 0}, {6, 0}, {5, 0}};

namespace {

constexpr int kEmptyTrail = -255;
constexpr int kCellHalf = 32;            // bullet cells are drawn centred on their point
constexpr int kTrailPeriod = 4;
constexpr int kPoweredTrailPeriod = 8;
constexpr int kTrailCellBase = 8;        // trail entry m shows cell m + 8 of the bullet sheet
constexpr int kFiringPose = 2;
constexpr int kTeleportLift = 16;        // a teleport onto a tank lands this far above the hit
constexpr int kTeleportBackStep = 2;

// Starts at entry 1 because entry 0 is the bullet's position, which FlyBullet still needs.
void ClearTrails(Tank& t) {
  for (int j = 0; j < kMaxBullets; ++j) {
    for (int m = 1; m < kTrailLength; ++m) t.trailX[j][m] = t.trailY[j][m] = kEmptyTrail;
  }
}

bool OnPlayerSide(int tank) {
  for (int i = 0; i < PlayerSideCount; ++i) {
    if (PlayerSideTanks[i] == tank) return true;
  }
  return false;
}

void DrawBullet(const Tank& t, const BulletDirection& dir, int x, int y) {
  DrawGDivImage(dir.cell, x - CameraX - kCellHalf, y - CameraY - kCellHalf, t.bulletSprite, dir.mirrored);
}

void Launch(int tank) {
  Tank& t = Tanks[tank];
  const int count = ShotBulletCount(t);
  // Counts bullets, not shots: a triple shot by tank 0 adds 3.
  if (tank == 0) ShotCount += count;
  double c = 0.0;
  double s = 0.0;
  LaunchDirection(t.angle - kSlopeCorrection * t.shownSlope, t.facing, &c, &s);
  const int speed = LaunchSpeed(t.power);
  platform::LogPrintf("Shot power (%d).", speed);
  for (int j = 0; j < kMaxBullets; ++j) {
    if (j < count) {
      // Each further bullet starts one unit of speed faster, which spreads them: at speed 20 three
      // bullets leave with 20, 21 and 22.
      const Bullet bullet = LaunchBullet(speed + j, c, s, t.x, t.y);
      t.vx[j] = bullet.vx;
      t.vy[j] = bullet.vy;
      t.trailX[j][0] = bullet.x;
      t.trailY[j][0] = bullet.y;
      t.steps[j] = bullet.steps;
    } else {
      StopBullet(t, j);
    }
    // A bullet caught by the tornado in the step in which it hit must not
    // start the next shot held.
    t.carried[j] = 0;
  }
  ClearTrails(t);
  t.anim = kFiringPose;
  t.frame = 0;
}

// One frame of a bullet the tornado holds: released at the top or when the
// column has gone, else carried round the column.
void HoldInTornado(Tank& t, int j, const BulletDirection& dir) {
  // A smaller y is higher up. On release the bullet keeps the x of trail entry 0 and takes only
  // the carried height; its velocity was left alone, so the next frame flies on with it.
  if (CarriedY[j] <= kTornadoRelease) {
    t.carried[j] = 0;
    t.trailY[j][0] = CarriedY[j];
    return;
  }
  if (StageEvent.column == -1) {
    t.carried[j] = 0;
    t.trailY[j][0] = CarriedY[j];
  } else {
    SwirlAroundColumn(t.trailX[j][0], StageEvent.column, &CarriedX[j], &CarriedY[j]);
  }
  DrawBullet(t, dir, CarriedX[j], CarriedY[j]);
}

// Shifts the trail every 4 steps, or every 8 when powered, and draws it each step. The loop runs
// from the oldest entry down so that each takes its neighbour's value before that is overwritten.
// It must run before FlyBullet stores the new point, so entry 1 receives the point of the step
// before.
void MoveTrail(Tank& t, int j, const BulletDirection& dir) {
  const bool powered = t.powered == 1;
  const bool shift = t.steps[j] % (powered ? kPoweredTrailPeriod : kTrailPeriod) == 0;
  for (int m = kTrailLength - 1; m >= 1; --m) {
    if (shift) {
      t.trailX[j][m] = t.trailX[j][m - 1];
      t.trailY[j][m] = t.trailY[j][m - 1];
    }
    if (t.trailX[j][m] == kEmptyTrail || t.trailY[j][m] == kEmptyTrail) continue;
    const int x = t.trailX[j][m] - CameraX - kCellHalf;
    const int y = t.trailY[j][m] - CameraY - kCellHalf;
    if (powered) {
      DrawGDivImage(m - 1, x, y, BattleImages.poweredTrail, dir.mirrored);
    } else {
      DrawGDivImage(m + kTrailCellBase, x, y, t.bulletSprite, dir.mirrored);
    }
  }
}

// The teleport shot's landing: the shooter moves there, the shot's flags
// are cleared and its turn ends.
void Teleport(int tank, int x, int y) {
  Tank& t = Tanks[tank];
  t.x = x;
  t.y = y;
  // The flags go first: with none set and state 1 from PassTurnAfterShot, RunShotPhase counts no
  // bullets for a living tank and stops those left.
  ClearShotFlags(t);
  PassTurnAfterShot(tank);
}

// From a teleport's terrain hit, 2-pixel diagonal steps away from the ground
// toward trail entry 2 (up and left while it is empty) to the first open
// point. Where entry 2 lies within a step on both axes the steps would swing
// between two points for ever; from such a swing the walk goes up and left.
void BackOutOfTerrain(int* x, int* y, int toward_x, int toward_y) {
  int before_x = *x;
  int before_y = *y;
  int last_x = *x;
  int last_y = *y;
  while (IsSolid(*x, *y, 1) != 0) {
    *x += *x >= toward_x ? -kTeleportBackStep : kTeleportBackStep;
    *y += *y >= toward_y ? -kTeleportBackStep : kTeleportBackStep;
    // The point two steps back has come up again. With x 10 and toward_x 9 the walk goes 10, 8,
    // 10; if y swings too, the target becomes -255 on both axes. The walk then goes up and left
    // and must end, as there is no ground for bullets beyond the left or top edge.
    if (*x == before_x && *y == before_y) toward_x = toward_y = kEmptyTrail;
    before_x = last_x;
    before_y = last_y;
    last_x = *x;
    last_y = *y;
  }
}

void FlyBullet(int tank, int j) {
  Tank& t = Tanks[tank];
  t.steps[j] += 1;
  const BulletDirection& dir = BulletDirections[BulletDirectionIndex(t.vx[j], t.vy[j])];
  if (t.carried[j] == 1) {
    // Takes back the count above, so the trail's rhythm stands still while the tornado holds the
    // bullet.
    t.steps[j] -= 1;
    HoldInTornado(t, j, dir);
    return;
  }
  MoveTrail(t, j, dir);
  Bullet bullet{t.trailX[j][0], t.trailY[j][0], t.vx[j], t.vy[j], t.steps[j]};
  int nx = 0;
  int ny = 0;
  NextFlightPoint(bullet, &nx, &ny);
  // The flag belongs to the tank, so one bullet crossing the fire wall powers the whole shot.
  if (InsideEventColumn(StageEvent.column, nx) && StageEvent.kind == kStageEventFireWall) t.powered = 1;
  // Being caught does not end the step: the bullet still moves to the new point and can hit
  // something there. The trails of the shot's other bullets are cleared too.
  if (TornadoTakes(StageEvent.kind, StageEvent.column, nx, ny)) {
    ClearTrails(t);
    CarriedX[j] = nx;
    CarriedY[j] = ny;
    t.carried[j] = 1;
  }
  DrawBullet(t, dir, nx, ny);
  ChangeFlightVelocity(&bullet, Wind);
  t.vx[j] = bullet.vx;
  t.vy[j] = bullet.vy;
  t.trailX[j][0] = nx;
  t.trailY[j][0] = ny;

  // The walk starts at trail entry 1, not at the last point, so successive walks overlap and leave
  // no gap. Until the first shift fills that entry, start and end are the same and only the new
  // point is tested.
  const bool no_start = t.trailX[j][1] == kEmptyTrail && t.trailY[j][1] == kEmptyTrail;
  const int start_x = no_start ? nx : t.trailX[j][1];
  const int start_y = no_start ? ny : t.trailY[j][1];
  PathResult path = WalkBulletPath(tank, start_x, start_y, nx, ny);
  switch (path.outcome) {
    case PathOutcome::kFlies:
      return;
    case PathOutcome::kTank:
      if (t.teleportShot == 1) {
        Teleport(tank, path.x, path.y - kTeleportLift);
      } else {
        ArmExplosion(tank, j, path.x, path.y);
      }
      return;
    case PathOutcome::kTerrain:
      if (t.teleportShot == 1) {
        BackOutOfTerrain(&path.x, &path.y, t.trailX[j][2], t.trailY[j][2]);
        Teleport(tank, path.x, path.y);
      } else {
        ArmExplosion(tank, j, path.x, path.y);
      }
      return;
    case PathOutcome::kLeft:
      StopBullet(t, j);
      // This lowers the count to 1: in a triple shot RunShotPhase then stops bullets 1 and 2 in
      // the same frame.
      ClearShotFlags(t);
      return;
  }
}

}  // namespace

int ShotBulletCount(const Tank& tank) { return tank.tripleShot != 0 ? 3 : tank.doubleShot != 0 ? 2 : 1; }

bool BulletFlying(const Tank& tank, int j) { return tank.vx[j] != 0.0 && tank.vy[j] != 0.0; }

void StopBullet(Tank& tank, int j) { tank.vx[j] = tank.vy[j] = 0.0; }

bool AnyBulletFlying(const Tank& tank) {
  for (int j = 0; j < kMaxBullets; ++j) {
    if (BulletFlying(tank, j)) return true;
  }
  return false;
}

void ClearShotFlags(Tank& tank) {
  tank.doubleShot = tank.tripleShot = tank.itemShot = tank.teleportShot = tank.powered = 0;
}

void StopAllBullets(Tank& tank) {
  for (int j = 0; j < kMaxBullets; ++j) StopBullet(tank, j);
}

// Item and teleport shots return before the special test, so they gain no extra bullets here. For
// the others the call has a side effect: ShotBulletCount then gives 2 for a special shot of type 1
// and 3 for the other types.
int GetShotSprite(int tank) {
  Tank& t = Tanks[tank];
  if (t.itemShot != 0 || t.teleportShot != 0) return BattleImages.bulletItemMissile;
  const bool special = t.special == 1;
  switch (t.type) {
    case 1:
      if (special) t.doubleShot = 1;
      return BattleImages.bulletKoudan;
    case 2:
      if (special) t.tripleShot = 1;
      return special ? BattleImages.bulletLaser : BattleImages.bulletMissile;
    default:
      if (special) t.tripleShot = 1;
      return BattleImages.bulletTama;
  }
}

int GetShotAngle(int tank) {
  const Tank& t = Tanks[tank];
  // The same slope correction as in Launch; the two must change together or this angle no longer
  // matches the flight.
  return static_cast<int>(t.angle - kSlopeCorrection * t.shownSlope);
}

// Steps one pixel along the longer axis and adds the shorter difference to error, moving the other
// axis when error reaches the longer one. Error restarts at 0 and drops the remainder, so a walk
// from (0, 0) to (5, 3) ends at (5, 2). The end is therefore tested on the longer axis alone, and
// FlyBullet takes the bullet's position from nx and ny.
PathResult WalkBulletPath(int shooter, int sx, int sy, int nx, int ny) {
  const int dx = sx - nx;
  const int dy = sy - ny;
  const int step_x = dx >= 0 ? -1 : 1;
  const int step_y = dy >= 0 ? -1 : 1;
  const int major_x = dx < 0 ? -dx : dx;
  const int major_y = dy < 0 ? -dy : dy;
  // A point above the map does not count as leaving, so a high shot can come down again. When this
  // holds, only the start point is tested for tanks and ground before the walk returns kLeft.
  const bool leaves = nx < 0 || nx > MapWidth || ny > MapHeight;
  const bool direct_hit_sound = shooter == 0 && CurrentTank == 0;
  int x = sx;
  int y = sy;
  int error = 0;
  for (;;) {
    bool tank_hit = false;
    // The shooter's own box counts like the others. The loop does not stop at the first hit, so
    // the sound test sees each box at this point.
    for (int i = 0; i < TankCount; ++i) {
      if (HitTankBox(i, x, y) == 0) continue;
      tank_hit = true;
      if (direct_hit_sound && i != 0 && !OnPlayerSide(i)) PlayGSound(SoundTable[kSoundBulletTouch], kGSoundOnce);
    }
    // Tanks come before terrain: where a box overlaps the ground, the result is a tank hit.
    if (tank_hit) return {PathOutcome::kTank, x, y};
    if (IsSolid(x, y, 1) != 0) return {PathOutcome::kTerrain, x, y};
    if (leaves) return {PathOutcome::kLeft, x, y};
    if (major_x > major_y) {
      if (x == nx) return {PathOutcome::kFlies, x, y};
      x += step_x;
      error += major_y;
      if (error >= major_x) {
        error = 0;
        y += step_y;
      }
    } else if (major_x < major_y) {
      if (y == ny) return {PathOutcome::kFlies, x, y};
      y += step_y;
      error += major_x;
      if (error >= major_y) {
        error = 0;
        x += step_x;
      }
    } else {
      if (x == nx || y == ny) return {PathOutcome::kFlies, x, y};
      x += step_x;
      y += step_y;
    }
  }
}

void PassTurnAfterShot(int tank) {
  Tank& t = Tanks[tank];
  if (t.state != 99) {
    t.anim = 0;
    t.state = 1;
  }
  // Back to 0 so that the next shot's first frame counts to 1 and launches.
  t.animCount = 0;
  t.power = 0;
  ChangeTurn(-1);
}

void EndShotWhenOver(int tank) {
  const Tank& t = Tanks[tank];
  // State 99 is let through so that a shooter killed during its own shot still ends it.
  if (tank != CurrentTank || (t.state != 4 && t.state != 99) || AnyBulletFlying(t)) return;
  for (const ExplosionSlot& slot : Explosion) {
    if (slot.frame != -1) return;
  }
  FinishShot();
}

int RunShotPhase(int tank) {
  Tank& t = Tanks[tank];
  t.animCount += 1;
  if (t.animCount == 1) {
    Launch(tank);
  } else {
    // Taken before the loop, because a flight step can clear the flags; the remaining bullets
    // still get this frame's step.
    const int count = ShotBulletCount(t);
    for (int j = 0; j < count; ++j) {
      if (BulletFlying(t, j)) FlyBullet(tank, j);
    }
    // Bullets still in the air that the shot no longer counts vanish: all of
    // them after a teleport, those beyond the first once a bullet has left
    // the map.
    const int counted = t.state == 4 ? ShotBulletCount(t) : 0;
    for (int j = counted; j < kMaxBullets; ++j) StopBullet(t, j);
    EndShotWhenOver(tank);
  }
  CameraArrived = 0;
  return TankAnimations[t.type][t.anim][t.special][t.frame];
}
