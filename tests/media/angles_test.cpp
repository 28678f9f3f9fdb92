#include "media/angles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kDegree = 3.1415926535 * 0.005555555555555556;

TEST(Angles, CosAndSinOfOneEightyMinusTheAngleWithOneFold) {
  struct Case {
    double a;
    double folded;  // the angle whose cos and sin are expected
  } cases[] = {
      {0.0, 180.0}, {90.0, 90.0}, {180.0, 0.0}, {-180.0, 360.0}, {-200.0, 20.0},
      {200.0, 340.0}, {-540.0, 360.0}, {45.5, 134.5}, {-181.0, 1.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(AngleCos(c.a), std::cos(c.folded * kDegree), 1e-9) << c.a;
    EXPECT_NEAR(AngleSin(c.a), std::sin(c.folded * kDegree), 1e-9) << c.a;
  }
  EXPECT_NEAR(AngleCos(0.0), -1.0, 1e-9);
  EXPECT_NEAR(AngleSin(90.0), 1.0, 1e-9);
  // Only one fold: -900 becomes 1080, less 360 once is 720, which is not folded again.
  EXPECT_NEAR(AngleCos(-900.0), std::cos(720.0 * kDegree), 1e-9);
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
