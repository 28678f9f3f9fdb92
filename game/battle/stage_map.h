#pragma once
// The stage map: its terrain, background and weather pictures, what counts
// as solid ground, and the radar picture built from the terrain.

// Loads the stage's pictures, sets the map sizes, rolls the wind and builds
// the radar picture. Returns 0, or -1 when the terrain or background cannot
// be loaded (or the terrain is not an 8-bit picture with bottom-up rows).
int LoadBattleMap(int stage);

// Frees the stage's image slots.
void FreeMapImages();

// 1 ground, 0 air at map point (x, y). bullet 0 asks the standing rule (the
// map's sides are walls, a 64-pixel pit lies under the map), any other value
// the bullet rule (everything outside the map is air).
int IsSolid(int x, int y, int bullet);

// The mean x of the living tanks that still show life; MapWidth / 2 when
// there is none.
int GetTanksCenterX();
