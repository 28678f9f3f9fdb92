#pragma once
// Angles in degrees for the shot flight, the computer player and the view.
// The constants are exactly those the game's aiming was tuned with.

// cos and sin of (180 - a) degrees.
double AngleCos(double a);
double AngleSin(double a);
// The direction of the vector (x, y) in degrees, about 0 to 360.
double AngleOf(double y, double x);
