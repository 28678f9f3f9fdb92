#include "game/battle/autopilot.h"

#include "game/battle/battle_frame_observer.h"
#include "game/battle/battle_state.h"
#include "game/battle/computer_player.h"
#include "platform/input_named_keys.h"

namespace {

// The keys the autopilot presses, by their names.
enum AutopilotKey { kUp, kDown, kLeft, kRight, kSpace, kTransform, kKeyCount };
const char* const kKeyNames[kKeyCount] = {"Up", "Down", "Left", "Right", "Space", "F4"};

// The stage won only in transformed mode.
constexpr int kTransformStage = 3;

struct AutopilotState {
  bool on = false;
  bool held[kKeyCount] = {};
  bool planned = false;
  int angle = 0;
  int power = 0;
  int turnTap = 0;  // frames to wait after a direction tap before looking again
};

AutopilotState g_pilot;

void Hold(AutopilotKey key, bool down) {
  if (g_pilot.held[key] == down) return;
  g_pilot.held[key] = down;
  platform::test::InjectNamedKey(kKeyNames[key], down);
}

void ReleaseAll() {
  for (int key = 0; key < kKeyCount; ++key) Hold(static_cast<AutopilotKey>(key), false);
}

// The nearest enemy that still lives, -1 when none.
int NearestEnemy() {
  const Tank& self = Tanks[0];
  int best = -1;
  long long best_distance = 0;
  for (int i = 0; i < EnemySideCount; ++i) {
    const int e = EnemySideTanks[i];
    const Tank& enemy = Tanks[e];
    if (enemy.life <= 0 || enemy.state == 99) continue;
    const long long dx = enemy.x - self.x;
    const long long dy = enemy.y - self.y;
    const long long distance = dx * dx + dy * dy;
    if (best == -1 || distance < best_distance) {
      best = e;
      best_distance = distance;
    }
  }
  return best;
}

// Whether the keys can bring the barrel exactly to angle: on the player's
// turn it moves 2 degrees a frame, or stops at an end of its range.
bool Reachable(int angle) {
  const Tank& self = Tanks[0];
  return (angle - self.angle) % 2 == 0 || angle == self.minAngle || angle == self.maxAngle;
}

// The computer player's search toward the target; when it finds no direct
// hit at a reachable angle, the trial that lands nearest the target.
void Plan(int target) {
  const Tank& self = Tanks[0];
  const Tank& enemy = Tanks[target];
  int angle = self.angle;
  int power = self.maxPower;
  if (Search(0, 1, &angle, &power, enemy.x, enemy.y, 1) != kTrialHit || !Reachable(angle)) {
    long long best = -1;
    for (int a = self.minAngle; a <= self.maxAngle; ++a) {
      if (!Reachable(a)) continue;
      for (int p = 5; p <= self.maxPower; ++p) {
        int dx = 0;
        int dy = 0;
        const int r = TestShot(0, a, p, enemy.x, enemy.y, &dx, &dy, 1);
        const long long distance = r == kTrialHit ? 0 : static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy;
        if (r == kTrialLeftMap || (best != -1 && distance >= best)) continue;
        best = distance;
        angle = a;
        power = p;
      }
    }
  }
  g_pilot.angle = angle;
  g_pilot.power = power;
  g_pilot.planned = true;
}

// Holds Up or Down so that the angle reaches the plan: the keys act two
// frames after they are injected, so the next frame's change is predicted
// from the key already on its way. An end of the aiming range is reached by
// holding on toward it.
bool Aim() {
  const Tank& self = Tanks[0];
  const int rate = 2;
  int predicted = self.angle + (g_pilot.held[kUp] ? rate : 0) - (g_pilot.held[kDown] ? rate : 0);
  if (predicted > self.maxAngle) predicted = self.maxAngle;
  if (predicted < self.minAngle) predicted = self.minAngle;
  const int diff = g_pilot.angle - predicted;
  Hold(kUp, diff >= rate || (diff > 0 && g_pilot.angle == self.maxAngle));
  Hold(kDown, diff <= -rate || (diff < 0 && g_pilot.angle == self.minAngle));
  const int now = g_pilot.angle - self.angle;
  return !g_pilot.held[kUp] && !g_pilot.held[kDown] && predicted == self.angle && now >= -1 && now <= 1;
}

// Charges to the planned power: Space is let go when the power after the
// next frame (whose key is already on its way) reaches the plan.
void Charge() {
  const Tank& self = Tanks[0];
  const int next = static_cast<int>(self.charge + 0.5) + 1;
  Hold(kSpace, next < g_pilot.power);
}

void PlayerTurn() {
  const Tank& self = Tanks[0];
  if (self.state == 3) {
    Charge();
    return;
  }
  if (self.state != 2) {
    ReleaseAll();
    if (self.state == 1 || self.state == 4) g_pilot.planned = false;
    return;
  }
  if (TankStage == kTransformStage && self.special == 0) {
    Hold(kTransform, !g_pilot.held[kTransform]);
    return;
  }
  Hold(kTransform, false);
  const int target = NearestEnemy();
  if (target == -1) {
    ReleaseAll();
    return;
  }
  const int facing = Tanks[target].x > self.x ? -1 : 1;
  if (g_pilot.turnTap > 0) {
    --g_pilot.turnTap;
    Hold(kLeft, false);
    Hold(kRight, false);
    return;
  }
  if (self.facing != facing) {
    Hold(facing == 1 ? kLeft : kRight, true);
    g_pilot.turnTap = 4;
    g_pilot.planned = false;
    return;
  }
  if (self.shownSlope != self.slope) return;
  if (!g_pilot.planned) Plan(target);
  if (!Aim()) {
    Hold(kSpace, false);
    return;
  }
  Hold(kSpace, true);
}

void ObserveFrame() {
  if (BattleResult != 0 || CurrentTank != 0) {
    ReleaseAll();
    if (CurrentTank != 0) g_pilot.planned = false;
    return;
  }
  PlayerTurn();
}

}  // namespace

void StartAutopilot() {
  g_pilot = AutopilotState{};
  g_pilot.on = true;
  AddBattleFrameObserver(ObserveFrame);
}

void StopAutopilot() {
  if (!g_pilot.on) return;
  ReleaseAll();
  g_pilot.on = false;
  RemoveBattleFrameObserver(ObserveFrame);
}
