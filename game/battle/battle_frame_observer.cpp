/*
 * Keeps a fixed table of function pointers, where null marks a free place, and calls the filled
 * places in table order.
 */
#include "game/battle/battle_frame_observer.h"

namespace {

BattleFrameObserver g_observers[kMaxBattleFrameObservers] = {};

}  // namespace

bool AddBattleFrameObserver(BattleFrameObserver observer) {
  // The whole table is searched first, since a free place may come before the observer's own.
  for (BattleFrameObserver& place : g_observers) {
    if (place == observer) return true;
  }
  for (BattleFrameObserver& place : g_observers) {
    if (place == nullptr) {
      place = observer;
      return true;
    }
  }
  return false;
}

void RemoveBattleFrameObserver(BattleFrameObserver observer) {
  for (BattleFrameObserver& place : g_observers) {
    if (place == observer) place = nullptr;
  }
}

void NotifyBattleFrame() {
  for (BattleFrameObserver observer : g_observers) {
    if (observer != nullptr) observer();
  }
}
