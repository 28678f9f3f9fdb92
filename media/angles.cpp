/*
 * Converts between degrees and vectors with a half-turn offset: AngleOf gives about 180 for the
 * vector (1, 0), and AngleCos(180) is 1 again.
 */
#include "media/angles.h"

#include <cmath>

namespace {

constexpr double kPi = 3.1415926535;
constexpr double kOneOver180 = 0.005555555555555556;

double FoldedRadians(double a) {
  double t = 180.0 - a;
  // One fold is enough for a from -540 to 540: 270 gives -90, then 270.
  if (t > 360.0) t -= 360.0;
  if (t < 0.0) t += 360.0;
  return t * kPi * kOneOver180;
}

}  // namespace

double AngleCos(double a) { return std::cos(FoldedRadians(a)); }

double AngleSin(double a) { return std::sin(FoldedRadians(a)); }

double AngleOf(double y, double x) { return (std::atan2(y, x) + 3.14159) / kPi * 180.0; }
