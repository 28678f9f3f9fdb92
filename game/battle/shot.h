#pragma once
// The per-frame life of a tank: its animation, the launch and flight of its
// shot, falling, dying in the pit, its damage number and its drawing.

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
