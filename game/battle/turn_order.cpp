/*
 * Keeps the delay counters and passes the turn. Actions raise a tank's delay through the Add
 * functions; ChangeTurn then either picks the lowest living counter or sets a given tank, and both
 * ways end in StartTurn, which resets the shared per-turn state. The Add functions never change
 * the turn themselves.
 */
#include "game/battle/turn_order.h"

#include "game/battle/battle_resources.h"
#include "game/battle/battle_state.h"
#include "game/battle/tank_types.h"
#include "media/game_clock.h"
#include "media/sound_slots.h"
#include "platform/log.h"

namespace {

constexpr int kTurnSeconds = 20;
constexpr int kItemDelay = 100;
constexpr int kStateFalling = 0;
constexpr int kStateReady = 2;
constexpr int kStateDead = 99;

// The turn rule: the living tank with the lowest delay becomes current
// (the lower number on a tie), and every living tank's delay drops by that
// lowest one. With no tank alive, tank 0 becomes current and no delay moves.
void PickNextTank() {
  int next = -1;
  for (int i = 0; i < TankCount; ++i) {
    if (Tanks[i].life > 0 && (next == -1 || Tanks[i].delay < Tanks[next].delay)) next = i;
  }
  if (next == -1) {
    CurrentTank = 0;
  } else {
    CurrentTank = next;
    // Copied first, because the loop also lowers the chosen tank's own delay to 0. Delays 300, 120
    // and 450 become 180, 0 and 330.
    const int lowest = Tanks[next].delay;
    for (int i = 0; i < TankCount; ++i) {
      if (Tanks[i].life > 0) Tanks[i].delay -= lowest;
    }
    // Charged at the start of the turn, so even a turn without any action costs delay; a type 0
    // tank goes from 0 to 560.
    Tanks[next].delay += TankSpec[Tanks[next].type].turnDelay;
  }
  Tank& now = Tanks[CurrentTank];
  // A falling tank becomes ready through Fall when it lands, and a dead one must stay dead.
  if (now.state != kStateFalling && now.state != kStateDead) now.state = kStateReady;
  CameraArrived = 0;
}

void StartTurn(int old) {
  TurnSeconds = kTurnSeconds;
  SetGCountdown(kTurnSeconds);
  if (CurrentTank != 0) {
    platform::LogPrintf("turn change to %d.", CurrentTank);
  } else if (CheckGSound(SoundTable[kSoundTurnChange]) == 0) {
    platform::LogPrintf("turn change to %d.", CurrentTank);
    PlayGSound(SoundTable[kSoundTurnChange], kGSoundOnce);
  }
  Tank& now = Tanks[CurrentTank];
  if (now.stun > 0) --now.stun;
  ItemUsedThisTurn = 0;
  MovieInputGuard = 0;
  IdleFrames = 0;
  // Cleared on the tank whose turn ended, while the resets around it concern the new one.
  Tanks[old].gotDamage = 0;
  now.aiMoved = 0;
  TurnTankType = now.type;
}

}  // namespace

void AddDelay(int tank, int amount) { Tanks[tank].delay += amount; }

void AddItemDelay(int tank) { AddDelay(tank, kItemDelay); }

void AddMoveDelay(int tank) {
  const TankSpecRow& spec = TankSpec[Tanks[tank].type];
  // Whole-number division: type 3 pays 80 / 70 = 1 per tick.
  AddDelay(tank, spec.moveCost / spec.move);
}

void AddShotDelay(int tank) {
  const TankSpecRow& spec = TankSpec[Tanks[tank].type];
  AddDelay(tank, Tanks[tank].special == 1 ? spec.specialShotCost : spec.shotCost);
}

void ChangeTurn(int tank) {
  // Saved before CurrentTank changes, since StartTurn still needs the previous tank.
  const int old = CurrentTank;
  if (tank < 0) {
    Tank& ending = Tanks[old];
    // The ending tank gets its full movement back now, ready for its next turn.
    ending.moveLeft = ending.shownMove = ending.moveMax;
    PickNextTank();
  } else {
    platform::LogPrintf("set turn to %d.", tank);
    CurrentTank = tank;
  }
  StartTurn(old);
}
