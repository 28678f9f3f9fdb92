#include "game/battle/movement.h"

#include "game/battle/battle_state.h"
#include "game/battle/stage_map.h"
#include "platform/log.h"

namespace {

constexpr int kLeft = 1;
constexpr int kLevel = 2;
constexpr int kStepWidth = 2;
constexpr int kClimb = 8;         // a step lifts the tank this far before it settles
constexpr int kSettleTests = 16;  // ground rows tested from the lifted height down
constexpr int kWallProbe = 4;     // how far ahead the wall is looked for
constexpr int kEdgeMargin = 20;   // closest a tank walks to the map's sides
constexpr int kSlopeReach = 7;    // front and back ground probes, each side of x
constexpr int kStateFalling = 0;
constexpr int kStateDead = 99;
constexpr int kBoxReach = 16;     // the tank box reaches this far each way

// The first offset i in -5..5 with ground at (x, y + i), or 6 when none.
int GroundOffset(int x, int y) {
  for (int i = -5; i <= 5; ++i) {
    if (IsSolid(x, y + i, 0) != 0) return i;
  }
  return 6;
}

int TiltOfSlope(int slope) {
  if (slope <= -8) return 4;
  if (slope <= -3) return 3;
  if (slope <= 2) return 2;
  if (slope <= 7) return 1;
  return 0;
}

}  // namespace

int ChangeDir(int tank, int dir) {
  Tank& t = Tanks[tank];
  if (dir == 0 || dir == t.facing) return 0;
  platform::LogPrintf("change dir to: %s.", dir == kLeft ? "LEFT" : "RIGHT");
  t.tilt = t.shownTilt = 4 - t.tilt;
  t.slope = t.shownSlope = -t.slope;
  t.facing = dir;
  return 1;
}

int ProbeSlope(int tank) {
  Tank& t = Tanks[tank];
  const int front = t.facing == kLeft ? t.x - kSlopeReach : t.x + kSlopeReach;
  const int back = t.facing == kLeft ? t.x + kSlopeReach : t.x - kSlopeReach;
  t.slope = GroundOffset(front, t.y) - GroundOffset(back, t.y);
  return TiltOfSlope(t.slope);
}

int MoveStep(int tank, int dir, int keep) {
  Tank& t = Tanks[tank];
  const bool left = dir == kLeft;
  if (IsSolid(left ? t.x - kWallProbe : t.x + kWallProbe, t.y - kClimb, 0) != 0) return 0;
  if (left ? t.x - kEdgeMargin <= 0 : t.x + kEdgeMargin >= MapWidth) return 0;

  const int old_x = t.x;
  const int old_y = t.y;
  const int old_tilt = t.tilt;
  const int old_slope = t.slope;
  const int old_state = t.state;
  t.x += left ? -kStepWidth : kStepWidth;
  t.y -= kClimb;
  bool ground = false;
  for (int test = 0; test < kSettleTests && !ground; ++test) {
    ground = IsSolid(t.x, t.y, 0) != 0;
    if (!ground) ++t.y;
  }
  if (ground) {
    t.tilt = ProbeSlope(tank);
  } else {
    // Walked off an edge: the tank falls from where it stood.
    t.state = kStateFalling;
    t.tilt = kLevel;
    t.y = old_y - kClimb;
  }
  if (keep != 0) return 1;

  int result = -99;
  if (ground) result = t.tilt == kLevel ? 1 : t.tilt < kLevel ? 3 : 2;
  t.x = old_x;
  t.y = old_y;
  t.slope = old_slope;
  t.tilt = old_tilt;
  t.state = old_state;
  return result;
}

int HitTankBox(int tank, int x, int y) {
  const Tank& t = Tanks[tank];
  if (t.state == kStateDead) return 0;
  return x >= t.x - kBoxReach && x <= t.x + kBoxReach && y >= t.y - kBoxReach && y <= t.y + kBoxReach ? 1 : 0;
}
