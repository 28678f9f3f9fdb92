#include "media/angles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The cosine and sine of the folded angle t, as the functions compute them:
// t x 3.1415926535 x 0.005555555555555556 in double precision, left to right.
// The fold changes the result by less than 1e-9 (3.1415926535 is not pi), so
// the results are compared exactly; volatile keeps the compiler from working
// them out at build time with its own, differently rounded, cosine.
double Radians(double t) {
  volatile double radians = t * 3.1415926535 * 0.005555555555555556;
  return radians;
}

TEST(Angles, CosAndSinOfOneEightyMinusTheAngleWithOneFold) {
  struct Case {
    double a;
    double folded;  // 180 - a, less 360 once when above 360, then plus 360 once when below 0
  } cases[] = {
      {0.0, 180.0}, {90.0, 90.0}, {180.0, 0.0}, {-180.0, 360.0}, {-200.0, 20.0}, {200.0, 340.0},
      {-540.0, 360.0}, {45.5, 134.5}, {-181.0, 1.0}, {-179.5, 359.5}, {540.0, 0.0}, {541.0, -1.0},
      // Only one fold each way: -900 gives 1080, less 360 once is 720; 900 gives -720, plus 360 once is -360.
      {-900.0, 720.0}, {900.0, -360.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AngleCos(c.a), std::cos(Radians(c.folded))) << c.a;
    EXPECT_EQ(AngleSin(c.a), std::sin(Radians(c.folded))) << c.a;
  }
  EXPECT_NEAR(AngleCos(0.0), -1.0, 1e-9);
  EXPECT_NEAR(AngleSin(90.0), 1.0, 1e-9);
}

TEST(Angles, DirectionOfAVectorUsesItsOwnConstants) {
  const double base = 3.14159 / 3.1415926535 * 180.0;
  EXPECT_NEAR(AngleOf(0.0, 1.0), base, 1e-9);
  EXPECT_NEAR(AngleOf(0.0, 0.0), base, 1e-9);
  EXPECT_NEAR(AngleOf(1.0, 0.0), 269.99985, 1e-4);
  EXPECT_NEAR(AngleOf(-1.0, 0.0), 89.99985, 1e-4);
  EXPECT_NEAR(AngleOf(0.0, -1.0), 359.99985, 1e-4);
  EXPECT_NEAR(AngleOf(1.0, 1.0), (std::atan2(1.0, 1.0) + 3.14159) / 3.1415926535 * 180.0, 1e-12);
}

}  // namespace
