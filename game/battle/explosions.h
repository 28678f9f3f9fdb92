#pragma once
// Explosions: drawn half-transparent, they cut a crater into the terrain
// and its copies on their seventh frame and damage the tanks in reach; the
// last one of a shot ends it.
#include "game/battle/tank_types.h"

constexpr int kPassTierCount = 4;

// "chakudan/stp%02d.bmp" and "chakudan/dm%02d.bmp" numbers by [type][special][tier].
extern const int StampIndex[kTankTypeCount][2][kPassTierCount];
extern const int DamageMapIndex[kTankTypeCount][2][kPassTierCount];

// The effect sheet of the tank's next explosion (advances BombEffectCycle).
int GetBombEffect(int tank);
// The crater stamp and damage map of the tank's shots.
int GetCraterStamp(int tank);
int GetDamageMap(int tank);

// Arms explosion slot j for bullet j of the tank at map point (x, y).
void ArmExplosion(int tank, int j, int x, int y);

// One frame of every running explosion.
void UpdateExplosions();

// Ends the current tank's shot: the next volley, or the turn passes.
void FinishShot();
