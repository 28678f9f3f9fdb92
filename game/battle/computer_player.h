#pragma once
// The computer player: picks a target, sometimes wanders, finds angle and
// power by trial shots, turns its barrel and fires.
#include "game/battle/flight.h"

// Results of RunComputerTurn.
constexpr int kComputerFire = 0;
constexpr int kComputerStep = 1;
constexpr int kComputerEndTurn = -1;
constexpr int kComputerBusy = 2;

// Results of TestShot and Search.
constexpr int kTrialHit = 0;
constexpr int kTrialLanded = 99;
constexpr int kTrialLeftMap = -99;

// One frame of the tank's turn while it is ready: kComputerFire,
// kComputerStep (one step in its facing direction), kComputerEndTurn or
// kComputerBusy (no input this frame).
int RunComputerTurn(int tank);

// Tries angle and power pairs in order 1..3 toward (target_x, target_y):
// 0 a direct hit (outputs set), 99 the best landing on the terrain (outputs
// set), else the last trial's result (outputs unchanged; 0 when no trial ran).
int Search(int tank, int order, int* angle, int* power, int target_x, int target_y, int terrain);

// One simulated bullet: 0 within 20 pixels of the target on both axes, 99
// when it lands on the terrain first (terrain 1; *dx, *dy the distances),
// -99 when it leaves the map.
int TestShot(int tank, int angle, int power, int target_x, int target_y, int* dx, int* dy, int terrain);

// Adds step to the tank's angle, kept within its aiming range.
void StepAngle(int tank, int step);

// The one bullet of a trial shot of the tank at angle and power, launched
// with the tank's real slope; TestShot flies it with FlyLoneBullet under the
// wind and stage event as they stand.
Bullet LaunchTrialShot(int tank, int angle, int power);
