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

// Stops bullet j of the tank and arms explosion slot j at map point (x, y)
// with the tank's effect, crater stamp and damage map.
void ArmExplosion(int tank, int j, int x, int y);

// One frame of every running explosion.
void UpdateExplosions();

// Ends the current tank's shot: the next volley, or the turn passes.
void FinishShot();

// Cuts the stamp's crater centred on map point (x, y) into the terrain, its
// whitened copy and the radar, kept images and graphs alike. An absent or
// top-down stamp cuts nothing; a terrain whose graph cannot be locked is
// left whole; an absent copy or radar is passed over.
void CutCrater(int stamp, int x, int y);

// Damages every tank that the damage map centred on map point (x, y)
// reaches, for the shooter's blast; an absent or top-down map reaches
// nobody. Writes the log line "Hit:S:%d,H:%d." either way.
void ApplyBlastDamage(int damage_map, int x, int y, int shooter);
