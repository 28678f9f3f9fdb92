#pragma once
// A seam for tests and the autopilot: functions called at the end of every
// battle frame, after the message pump, to read the battle state. They never
// change what the battle does; there are none unless a test or the autopilot
// adds them.

using BattleFrameObserver = void (*)();

constexpr int kMaxBattleFrameObservers = 4;

// Adds an observer (once; false when all places are taken); removes one.
bool AddBattleFrameObserver(BattleFrameObserver observer);
void RemoveBattleFrameObserver(BattleFrameObserver observer);

// Called by the battle at the end of each frame: every observer.
void NotifyBattleFrame();
