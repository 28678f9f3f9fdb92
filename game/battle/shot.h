#pragma once
// The per-frame life of a tank: its animation, the launch and flight of its
// shot, falling, dying in the pit, its damage number and its drawing.
#include "game/battle/tank.h"

// Which cell of a bullet sheet a direction index draws, and whether mirrored.
struct BulletDirection {
  int cell;
  int mirrored;
};

extern const BulletDirection BulletDirections[16];

// One frame of the tank.
void UpdateTank(int tank);

// The bullet sheet of the tank's shot; a special shot sets doubleShot or
// tripleShot. Never clears a flag.
int GetShotSprite(int tank);

// The launch angle of the tank's shot in whole degrees (toward zero).
int GetShotAngle(int tank);

// The bullets of a shot by its flags: 3 with tripleShot, else 2 with
// doubleShot, else 1.
int ShotBulletCount(const Tank& tank);

// A bullet flies while both components of its velocity are non-zero;
// stopping it sets both to 0.0.
bool BulletFlying(const Tank& tank, int j);
void StopBullet(Tank& tank, int j);
// Whether any of the tank's three bullets flies; stopping all three.
bool AnyBulletFlying(const Tank& tank);
void StopAllBullets(Tank& tank);

// Clears the five flags of a shot: doubleShot, tripleShot, itemShot,
// teleportShot and powered.
void ClearShotFlags(Tank& tank);

// The state-4 part of UpdateTank: the launch on the shot's first frame,
// else one flight step of each bullet and the end of the shot. Returns the
// sprite cell to draw.
int RunShotPhase(int tank);

// The turn of a tank whose shot is over passes: unless it is dead it waits
// (state 1, idle pose), its power goes back to 0, and ChangeTurn(-1).
void PassTurnAfterShot(int tank);

// Ends the shot of the tank when it is the current tank, all its bullets
// have stopped and every explosion slot is idle: FinishShot.
void EndShotWhenOver(int tank);

// What a bullet's path from one point to the next met.
enum class PathOutcome {
  kFlies,    // nothing: the bullet flies on
  kTank,     // a tank's box
  kTerrain,  // ground by the bullet rule
  kLeft,     // the new point lies outside the map
};

struct PathResult {
  PathOutcome outcome;
  int x, y;  // the point where the walk stopped
};

// Walks the shooter's bullet from (sx, sy) to (nx, ny) one pixel at a time,
// testing the tanks' boxes, the terrain and the map's edges at each point;
// plays the direct-hit sound for an enemy box that tank 0's own shot meets.
PathResult WalkBulletPath(int shooter, int sx, int sy, int nx, int ny);
