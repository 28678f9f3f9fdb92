// Boxes, lines and pixels: the pixels each one sets, clipping, and the
// draw brightness and blending they share with every draw.
#include "platform/shapes.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>
#include <vector>

#include "platform/color.h"
#include "platform/draw_state.h"
#include "platform/screen.h"
#include "platform/test_seams.h"
#include "tests/platform/graphics_fixture.h"

namespace {

using kame_test::GraphicsTest;
using Points = std::set<std::pair<int, int>>;

// Set while the program's globals are initialised, before any test starts the library, so GetColor
// must work without it.
const int kWhite = platform::GetColor(255, 255, 255);

// The places of every pixel that is not black.
Points Drawn() {
  // The result is a set, so the order of drawing and pixels drawn twice do not matter when it is
  // compared. A shape drawn in black would not be seen.
  const std::vector<std::uint16_t> screen = platform::test::BackBufferCopy();
  Points points;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (screen[y * 640 + x] != 0) points.insert({x, y});
    }
  }
  return points;
}

TEST_F(GraphicsTest, LinesIncludeBothEndsAndRoundToTheNearestPixel) {
  struct Case {
    const char* what;
    int x1, y1, x2, y2;
    Points expected;
  };
  // An exact half is rounded away from the starting point. From (0, 0) to (4, 1) the line is at y
  // = 0.5 when x = 2 and takes row 1; drawn from the other end, the same x takes row 0. The two
  // shallow cases therefore differ in that one pixel.
  const std::vector<Case> cases = {
      {"horizontal", 10, 10, 14, 10, {{10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}}},
      {"horizontal, leftwards", 14, 10, 10, 10, {{10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}}},
      {"vertical, upwards", 3, 7, 3, 4, {{3, 4}, {3, 5}, {3, 6}, {3, 7}}},
      {"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {"shallow", 0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
      {"shallow, backwards", 4, 1, 0, 0, {{4, 1}, {3, 1}, {2, 0}, {1, 0}, {0, 0}}},
      {"steep", 5, 5, 6, 8, {{5, 5}, {5, 6}, {6, 7}, {6, 8}}},
      {"a single point", 9, 9, 9, 9, {{9, 9}}},
      {"cut by the left edge", -5, 2, 2, 2, {{0, 2}, {1, 2}, {2, 2}}},
      {"cut by the bottom-right corner", 637, 477, 642, 482, {{637, 477}, {638, 478}, {639, 479}}},
      {"wholly outside", -10, -10, -1, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::ClearDrawScreen();
    // A line wholly off the screen also returns 0: having nothing to draw is not an error.
    EXPECT_EQ(platform::DrawLine(c.x1, c.y1, c.x2, c.y2, kWhite), 0);
    EXPECT_EQ(Drawn(), c.expected);
  }
}

TEST_F(GraphicsTest, TwoLinesMakeThePlusSignOfTheRadar) {
  const int sx = 100, sy = 50;
  // Both ends count, so each line has three pixels, and they cross at (101, 51).
  platform::DrawLine(sx, sy + 1, sx + 2, sy + 1, kWhite);
  platform::DrawLine(sx + 1, sy, sx + 1, sy + 2, kWhite);
  EXPECT_EQ(Drawn(), (Points{{101, 50}, {100, 51}, {101, 51}, {102, 51}, {101, 52}}));
}

TEST_F(GraphicsTest, LinesFromFarAwayDrawOnlyWhatIsOnScreen) {
  // The distance between these ends does not fit in a 32-bit int, so steps and clipping need wider
  // arithmetic. The line still has to pass exactly through each (k, k) on the screen.
  platform::DrawLine(INT_MIN, INT_MIN, INT_MAX, INT_MAX, kWhite);
  Points diagonal;
  for (int k = 0; k < 480; ++k) diagonal.insert({k, k});
  EXPECT_EQ(Drawn(), diagonal);
  platform::ClearDrawScreen();
  platform::DrawLine(INT_MAX, 5, INT_MIN, 5, kWhite);
  EXPECT_EQ(Drawn().size(), 640u);
}

TEST_F(GraphicsTest, BoxesFillOrOutlineAndClip) {
  struct Case {
    const char* what;
    int x1, y1, x2, y2, fill;
    Points expected;
  };
  // Unlike lines, boxes leave out their right and bottom edges: (2, 3) to (4, 5) fills four
  // pixels. An outline is worked out before clipping, so in the bottom-right case (639, 479) stays
  // empty, since it lies inside the box and not on its edge. Reversed corners are not swapped;
  // they draw nothing.
  const std::vector<Case> cases = {
      {"filled", 2, 3, 4, 5, 1, {{2, 3}, {3, 3}, {2, 4}, {3, 4}}},
      {"filled over the top-left corner", -5, -5, 2, 1, 1, {{0, 0}, {1, 0}}},
      {"outline", 10, 10, 13, 13, 0,
       {{10, 10}, {11, 10}, {12, 10}, {10, 11}, {12, 11}, {10, 12}, {11, 12}, {12, 12}}},
      {"outline one pixel wide", 20, 20, 21, 23, 0, {{20, 20}, {20, 21}, {20, 22}}},
      {"outline one pixel high", 20, 20, 23, 21, 0, {{20, 20}, {21, 20}, {22, 20}}},
      {"outline over the bottom-right corner", 638, 478, 645, 490, 0, {{638, 478}, {639, 478}, {638, 479}}},
      {"empty", 5, 5, 5, 9, 1, {}},
      {"reversed", 9, 9, 5, 5, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::ClearDrawScreen();
    EXPECT_EQ(platform::DrawBox(c.x1, c.y1, c.x2, c.y2, kWhite, c.fill), 0);
    EXPECT_EQ(Drawn(), c.expected);
  }
  platform::DrawBox(INT_MIN, INT_MIN, INT_MAX, INT_MAX, kWhite, 1);
  EXPECT_EQ(Drawn().size(), 640u * 480u);
}

TEST_F(GraphicsTest, PixelsLandOnlyOnTheScreen) {
  // Both sides of each limit matter: (640, 0) unchecked would land at index 640, which is pixel
  // (0, 1).
  for (const auto& [x, y] : {std::pair{0, 0}, {639, 479}, {-1, 0}, {640, 0}, {0, 480}, {INT_MIN, INT_MAX}}) {
    EXPECT_EQ(platform::DrawPixel(x, y, kWhite), 0);
  }
  EXPECT_EQ(Drawn(), (Points{{0, 0}, {639, 479}}));
}

TEST_F(GraphicsTest, ShapesAreShadedAndBlendedOnce) {
  kame_test::FillBackBuffer(std::vector<std::uint16_t>(640 * 480, 0x001F));
  platform::SetDrawBrightness(128, 128, 128);
  platform::DrawBox(0, 0, 2, 1, kWhite, 1);
  platform::DrawLine(0, 1, 1, 1, kWhite);
  platform::DrawPixel(0, 2, kWhite);
  for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}) {
    // 0x8410 is 16, 32 and 16 in the three channels, half of white. The blue underneath must be
    // gone, as brightness darkens the colour but does not blend.
    EXPECT_EQ(platform::test::BackBufferPixel(x, y), 0x8410) << x << ", " << y;
  }
  // Full brightness is restored before blending is turned on, so the values below come from the
  // blend alone.
  platform::SetDrawBrightness(255, 255, 255);
  platform::SetAlphaBlend(128);
  // Every pixel of a blended outline, corners too, is white half over blue.
  platform::DrawBox(10, 10, 14, 13, kWhite, 0);
  platform::DrawLine(20, 20, 22, 22, kWhite);
  platform::DrawPixel(30, 30, kWhite);
  platform::SetAlphaBlend(platform::kBlendOff);
  for (const auto& [x, y] : {std::pair{10, 10}, {13, 10}, {10, 12}, {13, 12}, {11, 10}, {20, 20}, {22, 22}, {30, 30}}) {
    // 0x841F is red 16, green 32 and blue 31. A corner drawn by two sides of the outline would be
    // blended twice, and its red would rise to about 24.
    EXPECT_EQ(platform::test::BackBufferPixel(x, y), 0x841F) << x << ", " << y;
  }
  // The inside of the outline keeps the blue it had before.
  EXPECT_EQ(platform::test::BackBufferPixel(11, 11), 0x001F);
}

}  // namespace
