#pragma once
// The bullet flight rules, as pure functions shared by the real shot
// (UpdateTank) and the computer player's trial shots (TestShot), so the two
// cannot drift apart. The game is built without floating-point contraction:
// each expression rounds as written.

constexpr double kSlopeCorrection = 4.5;   // degrees of launch angle per unit of shown slope
constexpr double kPowerFactor = 1.44;      // launch speed = truncated power x 1.44
constexpr double kStepFraction = 0.25;     // a step moves a bullet by a quarter of its velocity
constexpr int kBarrelHeight = 24;          // the launch point lies this far above the ground contact
constexpr double kGravity = 0.0109;        // per step count
constexpr double kGravityHalf = 0.00545;   // 0.0109 x 0.5
constexpr double kDrag = 0.02;
constexpr double kWindFactor = 0.007;
constexpr double kDirectionFactor = 0.044444444444444446;  // 2/45: 22.5 degrees per direction index
constexpr int kEventReach = 16;            // a bullet is inside an event column closer than this
constexpr int kTornadoFloor = 48;          // the tornado takes only bullets below this map y
constexpr int kTornadoRelease = 16;        // and lets them go at this height or above

struct Bullet {
  int x, y;        // map pixel
  double vx, vy;   // velocity; a step moves by a quarter of it
  int steps;       // flight steps, 1 at launch
};

// The launch direction for a barrel angle in degrees: *c the angle's
// AngleCos, negated when the tank faces right (facing -1), *s its AngleSin.
void LaunchDirection(double angle, int facing, double* c, double* s);

// The launch speed of a power: power x 1.44, truncated toward zero.
int LaunchSpeed(int power);

// A bullet of the given speed leaving a tank whose ground contact point is
// (x, y): velocity (speed c, -speed s), one quarter step from the point
// kBarrelHeight above it, truncated; steps 1.
Bullet LaunchBullet(int speed, double c, double s, int x, int y);

// The point a step reaches from the bullet's position with its velocity
// before the step's change, each coordinate truncated toward zero.
void NextFlightPoint(const Bullet& bullet, int* nx, int* ny);

// The step's change of velocity: gravity by the step count, drag toward 0
// (also from exactly 0), then the wind.
void ChangeFlightVelocity(Bullet* bullet, int wind);

// The sprite direction index 0..15 of a velocity.
int BulletDirectionIndex(double vx, double vy);

// Whether map x lies inside the column of a running stage event.
bool InsideEventColumn(int column, int x);

// Whether the tornado of a running stage event takes a bullet whose new
// point is (nx, ny).
bool TornadoTakes(int kind, int column, int nx, int ny);

// One frame of a bullet held by the tornado around its column at map x
// column: caught_x is the map x where it was caught, which decides the
// side it circles on.
void SwirlAroundColumn(int caught_x, int column, int* carried_x, int* carried_y);

// Decides at each new point of a lone bullet's flight whether the flight
// ends there: 0 flies on, any other value ends it with that value.
using FlightEnd = int (*)(int x, int y, void* context);

// Flies a bullet that nothing else touches by the rules above, new point
// after new point, under a wind that stays as given: the tornado of a stage
// event of kind at column takes it, and it swirls up to the release height
// as a real bullet does, its step count, velocity and x standing still.
// Returns the first non-zero value of end at a new point.
int FlyLoneBullet(Bullet bullet, int kind, int column, int wind, FlightEnd end, void* context);
