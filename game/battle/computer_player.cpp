#include "game/battle/computer_player.h"

#include <cstdlib>

#include "game/battle/battle_state.h"
#include "game/battle/movement.h"
#include "game/battle/shot.h"
#include "game/battle/stage_map.h"
#include "game/battle/tank_types.h"
#include "game/battle/turn_order.h"
#include "platform/log.h"
#include "platform/random.h"

namespace {

// aiState values.
constexpr int kPlan = 0;
constexpr int kShoot = 1;
constexpr int kAim = 2;
constexpr int kMove = 3;

constexpr int kFacingLeft = 1;
constexpr int kFacingRight = -1;
constexpr int kDead = 99;
constexpr int kNoTank = -1;

constexpr int kItemTeleport = 2;
constexpr int kItemTwoVolleys = 3;
constexpr int kNoItem = -1;
constexpr int kItemUser = 3;        // the one type that uses items: BLACK
constexpr int kTeleportTrials = 3;

constexpr int kNearDistance = 128;  // closer than this on x, the tank first tries to move away
constexpr int kTargetReach = 20;    // a trial within this of the target on both axes hits
constexpr int kMinTrialPower = 20;
constexpr int kLedgeLook = 4;       // how far ahead a tank on a ledge looks for ground below

// The pair last logged by the state line; type -1 before the first.
int LoggedType = -1;
int LoggedState = 0;

void LogState(int tank) {
  const Tank& t = Tanks[tank];
  if (t.type == LoggedType && t.aiState == LoggedState) return;
  platform::LogPrintf("SE(%d(%s):%d,a%d,r%d,%d,p%d,h%d,%d).", tank, TankSpec[t.type].name, t.aiState, GetShotAngle(tank),
                      t.aiAngle, t.angle, t.aiPower, t.hitLanded, t.gotDamage);
  LoggedType = t.type;
  LoggedState = t.aiState;
}

// The target's x, or 0 for a tank that has none (after a teleport plan).
int TargetX(const Tank& t) { return t.aiTarget == kNoTank ? 0 : Tanks[t.aiTarget].x; }

void TurnToward(int tank, int target_x) { ChangeDir(tank, target_x - Tanks[tank].x > 0 ? kFacingRight : kFacingLeft); }
void TurnAway(int tank, int target_x) { ChangeDir(tank, target_x - Tanks[tank].x > 0 ? kFacingLeft : kFacingRight); }

// The current target while it lives, else the nearest living foe (ties to
// the first listed), else -1.
int ChooseTarget(const Tank& t) {
  if (t.aiTarget != kNoTank && Tanks[t.aiTarget].life != 0) return t.aiTarget;
  int best = kNoTank;
  long long best_distance = 999999999;
  for (int k = 0; k < t.foeCount; ++k) {
    const Tank& foe = Tanks[t.foes[k]];
    if (foe.life <= 0 || foe.state == kDead) continue;
    const long long dx = foe.x - t.x;
    const long long dy = foe.y - t.y;
    const long long distance = dx * dx + dy * dy;
    if (distance < best_distance) {
      best_distance = distance;
      best = t.foes[k];
    }
  }
  return best;
}

void StartMove(Tank* t) {
  t->aiState = kMove;
  t->aiSteps = platform::RandomInt(15) + 15;
}

// Clears the first item slot holding kind; false when none does.
bool TakeItem(Tank* t, int kind) {
  for (int& item : t->items) {
    if (item == kind) {
      item = kNoItem;
      return true;
    }
  }
  return false;
}

bool HoldsItem(const Tank& t, int kind) {
  for (int item : t.items) {
    if (item == kind) return true;
  }
  return false;
}

void StartItemEffect(const Tank& t) { ItemEffect = {t.x, t.y, 0}; }

// Faces the target and searches a shot at it; the turn ends when no trial
// stays on the map.
int PlanShot(int tank, const Tank& target) {
  Tank& t = Tanks[tank];
  TurnToward(tank, target.x);
  int angle = t.aiAngle;
  int power = t.aiPower;
  if (Search(tank, 1, &angle, &power, target.x, target.y, 1) < 0) return kComputerEndTurn;
  t.aiPower = power;
  t.aiAngle = angle;
  t.aiState = kAim;
  return kComputerBusy;
}

// Up to three of side 1's start positions as teleport targets; a trial that
// hits one directly arms the teleport shot.
bool PlanTeleport(int tank) {
  Tank& t = Tanks[tank];
  platform::LogPrintf("move: Black try to use teleport.");
  for (int k = 0; k < kTeleportTrials; ++k) {
    StartSlotCursor += 1;
    const MapPoint point = StartPositions[TankStage][1][StartOrder[StartSlotCursor % kStartSlotCount]];
    int angle = t.aiAngle;
    int power = t.aiPower;
    if (Search(tank, 3, &angle, &power, point.x, point.y, 1) != kTrialHit) {
      platform::LogPrintf("move: can't jump to %d,%d.", point.x, point.y);
      continue;
    }
    platform::LogPrintf("move: jump to %d,%d.", point.x, point.y);
    TakeItem(&t, kItemTeleport);
    AddItemDelay(tank);
    ChangeDir(tank, point.x > t.x ? kFacingRight : kFacingLeft);
    t.teleportShot = 1;
    StartItemEffect(t);
    t.aiPower = power;
    t.aiAngle = angle;
    t.aiState = kAim;
    t.aiTarget = kNoTank;
    return true;
  }
  return false;
}

int Plan(int tank) {
  Tank& t = Tanks[tank];
  const int target = ChooseTarget(t);
  platform::LogPrintf("Sel:%d.", target);
  if (target == kNoTank) {
    platform::LogPrintf("Move: enemy not found");
    return kComputerEndTurn;
  }
  t.aiTarget = target;
  const Tank& foe = Tanks[target];
  if (t.aiMoved == 0 && platform::RandomInt(100) > 70) {
    StartMove(&t);
    if (platform::RandomInt(100) >= 30) {
      TurnToward(tank, foe.x);
    } else {
      TurnAway(tank, foe.x);
    }
    platform::LogPrintf("search: force move.");
    return kComputerBusy;
  }
  if (std::abs(foe.x - t.x) >= kNearDistance && t.gotDamage == 0) {
    platform::LogPrintf("good.");
    return PlanShot(tank, foe);
  }
  platform::LogPrintf("to near or got damage.");
  if (t.aiMoved == 0 && t.moveLeft > 0) {
    platform::LogPrintf("try to move.");
    StartMove(&t);
    TurnAway(tank, foe.x);
    t.gotDamage = 0;
    return kComputerBusy;
  }
  if (t.type == kItemUser && HoldsItem(t, kItemTeleport) && PlanTeleport(tank)) return kComputerBusy;
  platform::LogPrintf("can't move so shoot.");
  return PlanShot(tank, foe);
}

int Aim(int tank) {
  Tank& t = Tanks[tank];
  if (t.aiAngle > t.angle) {
    platform::LogPrintf("angle: change angle +1.");
    StepAngle(tank, 1);
  } else if (t.aiAngle < t.angle) {
    platform::LogPrintf("angle: change angle -1.");
    StepAngle(tank, -1);
  } else {
    t.aiState = kShoot;
    platform::LogPrintf("angle: to shoot.");
  }
  return kComputerBusy;
}

int Shoot(int tank) {
  Tank& t = Tanks[tank];
  if (t.gotDamage) {
    if (t.aiMoved == 0 && platform::RandomInt(100) < 70) {
      platform::LogPrintf("shoot: run move.");
      StartMove(&t);
      if (platform::RandomInt(100) < 70) {
        TurnAway(tank, TargetX(t));
      } else {
        TurnToward(tank, TargetX(t));
      }
    } else {
      t.aiState = kPlan;
    }
    platform::LogPrintf("Shot: angle may changed.");
    t.gotDamage = 0;
    return kComputerBusy;
  }
  if (t.hitLanded == 0) {
    t.aiState = kPlan;
  } else if (t.type == kItemUser && HoldsItem(t, kItemTwoVolleys)) {
    // A shot that hit is repeated at the next turn; BLACK doubles it.
    platform::LogPrintf("shot: Black try to use double.");
    AddItemDelay(tank);
    TakeItem(&t, kItemTwoVolleys);
    t.volleys = 2;
    StartItemEffect(t);
  } else {
    platform::LogPrintf("shot: again.");
  }
  // The real shot aims with the shown slope; the trials used the real one.
  t.shownSlope = t.slope;
  t.hitLanded = 0;
  return kComputerFire;
}

// The move ends (back to planning, marked as moved) when its steps run out,
// its next step is blocked or it would step off a ledge without ground
// below; without movement left the turn ends and the move goes on next turn.
int Move(int tank) {
  Tank& t = Tanks[tank];
  if (t.aiSteps <= 0) {
    t.aiMoved = 1;
    t.aiState = kPlan;
    return kComputerBusy;
  }
  platform::LogPrintf("moving.");
  t.aiSteps -= 1;
  if (t.moveLeft <= 0) return kComputerEndTurn;
  const int probe = MoveStep(tank, t.facing, 0);
  if (probe >= 1 && probe <= 3) return kComputerStep;
  if (probe == -99 && platform::RandomInt(100) > 70) {
    const int ahead = t.facing == kFacingLeft ? t.x - kLedgeLook : t.x + kLedgeLook;
    for (int y = t.y; y <= MapHeight; ++y) {
      if (IsSolid(ahead, y, 0)) return kComputerStep;
    }
  }
  t.aiMoved = 1;
  t.aiState = kPlan;
  return kComputerBusy;
}

// How a trial's flight ends at the target: FlyLoneBullet takes 0 to fly
// on, which is kTrialHit.
constexpr int kAtTarget = 1;

struct Trial {
  int target_x, target_y;
  int terrain;
  int angle, speed;  // for the log
  int dx, dy;        // of a landing
};

// The end of a trial at a new point: within the target's box, on the
// terrain (with the terrain flag), or off the map.
int EndOfTrial(int x, int y, void* context) {
  Trial& trial = *static_cast<Trial*>(context);
  if (trial.target_x - kTargetReach < x && x < trial.target_x + kTargetReach && trial.target_y - kTargetReach < y &&
      y < trial.target_y + kTargetReach) {
    platform::LogPrintf("TestShot:r:%d,x:%d,y:%d,r:%d,p:%d.", kTrialHit, trial.target_x, trial.target_y, trial.angle,
                        trial.speed);
    return kAtTarget;
  }
  if (trial.terrain == 1 && IsSolid(x, y, 1)) {
    trial.dx = std::abs(x - trial.target_x);
    trial.dy = std::abs(y - trial.target_y);
    return kTrialLanded;
  }
  if (x < 0 || x > MapWidth || y > MapHeight) return kTrialLeftMap;
  return 0;
}

}  // namespace

int RunComputerTurn(int tank) {
  LogState(tank);
  switch (Tanks[tank].aiState) {
    case kPlan:
      return Plan(tank);
    case kShoot:
      return Shoot(tank);
    case kAim:
      return Aim(tank);
    case kMove:
      return Move(tank);
    default:
      return kComputerBusy;
  }
}

Bullet LaunchTrialShot(int tank, int angle, int power) {
  const Tank& t = Tanks[tank];
  double c = 0.0;
  double s = 0.0;
  LaunchDirection(angle - kSlopeCorrection * t.slope, t.facing, &c, &s);
  return LaunchBullet(LaunchSpeed(power), c, s, t.x, t.y);
}

int TestShot(int tank, int angle, int power, int target_x, int target_y, int* dx, int* dy, int terrain) {
  Trial trial{target_x, target_y, terrain, angle, LaunchSpeed(power), 0, 0};
  const int end =
      FlyLoneBullet(LaunchTrialShot(tank, angle, power), StageEvent.kind, StageEvent.column, Wind, EndOfTrial, &trial);
  if (end == kTrialLanded) {
    *dx = trial.dx;
    *dy = trial.dy;
  }
  return end == kAtTarget ? kTrialHit : end;
}

int Search(int tank, int order, int* angle, int* power, int target_x, int target_y, int terrain) {
  const Tank& t = Tanks[tank];
  int result = 0;
  bool have_best = false;
  int best_dx = 99999999;
  int best_dy = 99999999;
  int best_angle = 0;
  int best_power = 0;
  // One trial; true on a direct hit, whose pair becomes the outputs. A
  // landing replaces the best one only when nearer on both axes.
  auto trial = [&](int a, int p) {
    int dx = 0;
    int dy = 0;
    result = TestShot(tank, a, p, target_x, target_y, &dx, &dy, terrain);
    if (result == kTrialHit) {
      *angle = a;
      *power = p;
      return true;
    }
    if (result == kTrialLanded && dx < best_dx && dy < best_dy) {
      have_best = true;
      best_dx = dx;
      best_dy = dy;
      best_angle = a;
      best_power = p;
    }
    return false;
  };
  if (order == 1) {
    for (int a = t.minAngle; a < t.maxAngle; ++a) {
      for (int p = kMinTrialPower; p < t.maxPower; ++p) {
        if (trial(a, p)) return kTrialHit;
      }
    }
  } else if (order == 2) {
    for (int a = t.maxAngle; a >= t.minAngle; --a) {
      for (int p = kMinTrialPower; p < t.maxPower; ++p) {
        if (trial(a, p)) return kTrialHit;
      }
    }
  } else if (order == 3) {
    for (int a = t.maxAngle; a >= t.minAngle; --a) {
      for (int p = t.maxPower; p >= kMinTrialPower; --p) {
        if (trial(a, p)) return kTrialHit;
      }
    }
  }
  if (have_best) {
    *angle = best_angle;
    *power = best_power;
    result = kTrialLanded;
  }
  platform::LogPrintf("Search:%d,%d,%d.", result, *angle, *power);
  return result;
}

void StepAngle(int tank, int step) {
  Tank& t = Tanks[tank];
  t.angle += step;
  if (t.angle < t.minAngle) t.angle = t.minAngle;
  if (t.angle > t.maxAngle) t.angle = t.maxAngle;
}
