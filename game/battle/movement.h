#pragma once
// Tanks on the ground: turning, the slope under them, one step of walking,
// and the box in which a point lies on a tank.

// Turns the tank to dir (1 left, -1 right, 0 nothing). Returns 1 when it turned.
int ChangeDir(int tank, int dir);

// Measures the slope under the tank into its `slope`; returns its tilt pose 0..4.
int ProbeSlope(int tank);

// One 2-pixel step in dir (1 left, -1 right). With keep non-zero the tank
// moves: 0 blocked, 1 moved. With keep 0 the tank stays exactly as it was
// and the step is only probed: 0 blocked, 1 level, 2 uphill, 3 downhill,
// -99 no ground.
int MoveStep(int tank, int dir, int keep);

// 1 when map point (x, y) lies in the 33 x 33 box centred on the living
// tank's ground contact point.
int HitTankBox(int tank, int x, int y);
