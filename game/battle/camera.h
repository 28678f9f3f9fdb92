#pragma once
// The camera: the 640 x 400 battle view kept inside the map. Each call
// returns 1 when the camera moved, 0 when it stayed.

// Centres the view on map point (cx, cy). With mode 1, -1 means the map's
// centre on that axis.
int SetCamera(int cx, int cy, int mode);

// Moves the view by (dx, dy).
int ScrollCamera(int dx, int dy);

// One frame of following the tank's flying bullets, its explosions, or the
// tank itself; 0 once the camera stands where it should.
int FollowCamera(int tank);
