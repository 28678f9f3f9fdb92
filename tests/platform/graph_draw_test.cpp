// Drawing graphs: plain, keyed, mirrored and partial draws against SDL's
// own blitter, at and beyond every edge; stretching; draw brightness and
// alpha blending.
#include "platform/graph_draw.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <random>
#include <tuple>
#include <vector>

#include "platform/draw_state.h"
#include "platform/graph.h"
#include "platform/test_seams.h"
#include "tests/platform/graphics_fixture.h"

namespace {

using kame_test::GraphicsTest;

// The odd width also gives padded SDL rows: 37 pixels take 74 bytes and SDL rounds the pitch up to
// 76, which is why the helpers below copy row by row.
constexpr int kW = 37;  // the source graph, odd on both sides
constexpr int kH = 23;

// The caller owns the surface and has to free it. The pixels must number at least width * height,
// with no padding between rows.
SDL_Surface* Surface565(int width, int height, const std::vector<std::uint16_t>& pixels) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 16, SDL_PIXELFORMAT_RGB565);
  for (int y = 0; y < height; ++y) {
    std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch, pixels.data() + y * width,
                static_cast<std::size_t>(width) * 2);
  }
  return surface;
}

// Reverses Surface565's copy. The padding at the end of a surface row is dropped, so the result
// can be compared directly with a packed copy of the back buffer. The surface must have 16 bits
// per pixel.
std::vector<std::uint16_t> PixelsOf(SDL_Surface* surface) {
  std::vector<std::uint16_t> pixels(static_cast<std::size_t>(surface->w) * surface->h);
  for (int y = 0; y < surface->h; ++y) {
    std::memcpy(pixels.data() + y * surface->w, static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                static_cast<std::size_t>(surface->w) * 2);
  }
  return pixels;
}

// What SDL's blitter makes of the same draw over the same back buffer. A
// mirrored draw is the plain draw of the mirrored picture's matching part.
std::vector<std::uint16_t> SdlDraw(const std::vector<std::uint16_t>& screen, const std::vector<std::uint16_t>& source,
                                   int dx, int dy, int sx, int sy, int w, int h, bool keyed, bool mirrored) {
  std::vector<std::uint16_t> picture = source;
  if (mirrored) {
    for (int y = 0; y < kH; ++y) std::reverse(picture.begin() + y * kW, picture.begin() + (y + 1) * kW);
    // With the rows reversed, the part is counted from the other side: sx 5 with w 20 becomes 37 -
    // 5 - 20 = 12. An sx of -6 becomes 23, so an overhang of 6 columns on the left turns into one
    // of 6 on the right.
    sx = kW - sx - w;
  }
  SDL_Surface* src = Surface565(kW, kH, picture);
  SDL_Surface* dst = Surface565(640, 480, screen);
  // The key is pixel value 0, so source pixels of that value leave the screen as it was.
  if (keyed) SDL_SetColorKey(src, SDL_TRUE, 0);
  SDL_Rect from{sx, sy, w, h};
  // SDL takes just the position from this rectangle. Where it cuts the source part at the
  // picture's edge it moves the position by as much: sx -6 drawn at x 50 puts source column 0 at x
  // 56.
  SDL_Rect to{dx, dy, 0, 0};
  SDL_BlitSurface(src, &from, dst, &to);
  std::vector<std::uint16_t> result = PixelsOf(dst);
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
  return result;
}

struct Draw {
  const char* what;
  int dx, dy, sx, sy, w, h;
};

// The "just outside" rows miss the screen by a single step: at dx -37 the last column falls on x =
// -1, so a bound that is off by one shows up.
const Draw kDraws[] = {
    {"inside", 100, 50, 0, 0, kW, kH},
    {"over the left edge", -10, 200, 0, 0, kW, kH},
    {"over the top edge", 300, -7, 0, 0, kW, kH},
    {"over the right edge", 640 - 20, 100, 0, 0, kW, kH},
    {"over the bottom edge", 5, 480 - 9, 0, 0, kW, kH},
    {"over the top-left corner", -30, -20, 0, 0, kW, kH},
    {"over the bottom-right corner", 630, 470, 0, 0, kW, kH},
    {"just outside left", -kW, 10, 0, 0, kW, kH},
    {"just outside right", 640, 10, 0, 0, kW, kH},
    {"just outside below", 10, 480, 0, 0, kW, kH},
    {"a part inside", 200, 100, 5, 3, 20, 11},
    {"a part over the left edge", -4, 100, 5, 3, 20, 11},
    {"a part overhanging the graph's left and top", 50, 60, -6, -4, 20, 11},
    {"a part overhanging the graph's right and bottom", 50, 60, 30, 15, 20, 11},
    {"a part larger than the graph", 50, 60, -3, -2, kW + 9, kH + 5},
    {"a part overhanging both the graph and the screen", 630, -3, 25, -2, 20, 11},
    {"a part wholly outside the graph", 50, 60, kW, 0, 5, 5},
};

class DrawAgainstSdl : public GraphicsTest {
 protected:
  // The base reset deletes all graphs, so it has to run before graph_ is made.
  void SetUp() override {
    GraphicsTest::SetUp();
    // A fixed seed gives the same pictures in each run, so a mismatch can be reproduced.
    std::mt19937 random(1234);
    screen_ = kame_test::RandomPixels(640, 480, random);
    source_ = kame_test::RandomPixels(kW, kH, random);
    kame_test::FillBackBuffer(screen_);
    graph_ = kame_test::GraphOf(kW, kH, source_);
  }

  // The back buffer's contents before a draw, kept so that the tests can restore them and hand
  // SdlDraw the same starting point.
  std::vector<std::uint16_t> screen_;
  std::vector<std::uint16_t> source_;
  // Not deleted by the tests; the base class's TearDown removes it.
  int graph_ = -1;
};

// Compares the whole back buffer and not just the target area, so a stray pixel elsewhere fails
// too. The 17 draws run in the 4 combinations of keyed and mirrored.
TEST_F(DrawAgainstSdl, PartsKeyedAndMirroredAtEveryEdge) {
  for (const Draw& d : kDraws) {
    for (const bool keyed : {false, true}) {
      for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(testing::Message() << d.what << (keyed ? ", keyed" : "") << (mirrored ? ", mirrored" : ""));
        // The previous combination left its pixels behind. Without a refill they would differ from
        // the reference, which starts from screen_.
        kame_test::FillBackBuffer(screen_);
        // A draw that misses the screen or the graph altogether still has to return 0.
        ASSERT_EQ(platform::DrawGraphPart(d.dx, d.dy, d.sx, d.sy, d.w, d.h, graph_, keyed, mirrored), 0);
        EXPECT_EQ(platform::test::BackBufferCopy(),
                  SdlDraw(screen_, source_, d.dx, d.dy, d.sx, d.sy, d.w, d.h, keyed, mirrored));
      }
    }
  }
}

// DrawGraphAt is measured against a keyed part that starts at (0, 0) and spans the full 37 x 23.
// At (-5, 470) the left 5 columns and the bottom 13 rows fall off the screen.
TEST_F(DrawAgainstSdl, WholeGraphsAreTheirFullPart) {
  for (const bool mirrored : {false, true}) {
    kame_test::FillBackBuffer(screen_);
    ASSERT_EQ(platform::DrawGraphAt(-5, 470, graph_, 1, mirrored), 0);
    EXPECT_EQ(platform::test::BackBufferCopy(), SdlDraw(screen_, source_, -5, 470, 0, 0, kW, kH, true, mirrored));
  }
}

// SetUp fills the screen and the loop does not refill it, since none of its draws may change a
// pixel. That also leaves screen_ as the right start for the last comparison.
TEST_F(DrawAgainstSdl, FarAwayOrEmptyDrawsChangeNothing) {
  const Draw far[] = {
      {"far left", INT_MIN, 0, 0, 0, kW, kH},      {"far right", INT_MAX, 0, 0, 0, kW, kH},
      {"far below", 0, INT_MAX, 0, 0, kW, kH},     {"huge part", INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MAX, INT_MAX},
      {"source far away", 0, 0, INT_MAX, 0, kW, kH}, {"zero width", 10, 10, 0, 0, 0, kH},
      {"negative height", 10, 10, 0, 0, kW, -1},
  };
  // Sums such as INT_MAX + 37, or 37 - sx - w with sx at INT_MIN, do not fit an int, so these
  // draws catch clipping that adds in plain int.
  for (const Draw& d : far) {
    for (const bool mirrored : {false, true}) {
      SCOPED_TRACE(d.what);
      EXPECT_EQ(platform::DrawGraphPart(d.dx, d.dy, d.sx, d.sy, d.w, d.h, graph_, 1, mirrored), 0);
      EXPECT_EQ(platform::test::BackBufferCopy(), screen_);
    }
  }
  // A part of huge size that starts far left of the screen still draws
  // what lies on it.
  EXPECT_EQ(platform::DrawGraphPart(-1000000, 0, -1000000, 0, INT_MAX, kH, graph_, 0, 0), 0);
  // Source column 0 lands at x = -1000000 + 1000000 = 0, so the reference is a plain draw of the
  // whole graph at the origin.
  EXPECT_EQ(platform::test::BackBufferCopy(), SdlDraw(screen_, source_, 0, 0, 0, 0, kW, kH, false, false));
}

// x2 and y2 are exclusive, and target pixel x takes source column (x - x1) * 3 / (x2 - x1),
// rounded down. From -3 to 3, x = 0 gives 3 * 3 / 6 = 1 and x = 1 gives 4 * 3 / 6 = 2. Rows work
// alike: from -2 to 2, y = 0 gives 2 * 2 / 4 = 1, so the cut picture starts with 0, 6, 6.
TEST_F(GraphicsTest, StretchesByNearestPixelAndClips) {
  const std::vector<std::uint16_t> source = {1, 2, 3, 4, 0, 6};  // 3 x 2
  const int graph = kame_test::GraphOf(3, 2, source);
  struct Case {
    const char* what;
    int x1, y1, x2, y2, transparent;
    std::vector<std::uint16_t> expected;  // the 7 x 5 area at (0, 0)
  };
  const std::vector<Case> cases = {
      {"twice the size", 0, 0, 6, 4, 0,
       {1, 1, 2, 2, 3, 3, 0, 1, 1, 2, 2, 3, 3, 0, 4, 4, 0, 0, 6, 6, 0, 4, 4, 0, 0, 6, 6, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"twice the size, keyed", 0, 0, 6, 4, 1,
       {1, 1, 2, 2, 3, 3, 9, 1, 1, 2, 2, 3, 3, 9, 4, 4, 9, 9, 6, 6, 9, 4, 4, 9, 9, 6, 6, 9, 9, 9, 9, 9, 9, 9, 9}},
      {"own size, shifted", 1, 1, 4, 3, 0,
       {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 0, 0, 0, 0, 4, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"cut by the left and top edges", -3, -2, 3, 2, 0,
       {0, 6, 6, 0, 0, 0, 0, 0, 6, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"one pixel", 2, 2, 3, 3, 0,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"empty", 4, 4, 4, 9, 0, std::vector<std::uint16_t>(35, 0)},
      {"reversed", 6, 4, 0, 0, 0, std::vector<std::uint16_t>(35, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // 9 is not a source value, so in a keyed case a skipped pixel can be told from one drawn as 0.
    const std::uint16_t background = c.transparent ? 9 : 0;
    kame_test::FillBackBuffer(std::vector<std::uint16_t>(640 * 480, background));
    // Empty and reversed rectangles draw nothing but still return 0.
    ASSERT_EQ(platform::DrawGraphStretched(c.x1, c.y1, c.x2, c.y2, graph, c.transparent), 0);
    std::vector<std::uint16_t> area;
    // One column and one row more than the 6 x 4 target, so a draw that also writes on x2 or y2 is
    // noticed.
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 7; ++x) area.push_back(platform::test::BackBufferPixel(x, y));
    }
    EXPECT_EQ(area, c.expected);
  }
  // Beyond the screen on every side: each screen pixel shows the source
  // pixel that its place in the whole rectangle maps to.
  ASSERT_EQ(platform::DrawGraphStretched(-1280, -100, 700, 960, graph, 0), 0);
  const std::vector<std::uint16_t> screen = platform::test::BackBufferCopy();
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      // The rectangle is 1980 x 1060. The screen shows source columns 1 and 2, changing at x = 40
      // where 1320 * 3 / 1980 reaches 2, and source rows 0 and 1, changing at y = 430 where 530 *
      // 2 / 1060 reaches 1.
      const int sx = (x + 1280) * 3 / 1980, sy = (y + 100) * 2 / 1060;
      ASSERT_EQ(screen[y * 640 + x], source[sy * 3 + sx]) << x << ", " << y;
    }
  }
  ASSERT_EQ(platform::DrawGraphStretched(INT_MIN, INT_MIN, INT_MAX, INT_MAX, graph, 0), 0);
  // Both sides are 2^32 - 1 long, more than an int holds, and (0, 0) lies 2^31 in. 2^31 * 3 and
  // 2^31 * 2 divided by that length both round down to 1. The draw before left a 2 here, so the 0
  // proves that this one was carried out.
  EXPECT_EQ(platform::test::BackBufferPixel(0, 0), 0);  // the centre of the source: (1, 1)
}

// The nearest whole number to a fraction (never a tie: 255 is odd).
int Nearest(double value) { return static_cast<int>(std::lround(value)); }

// A pixel from components that may have been computed out of range.
std::uint16_t Pixel(int r, int g, int b) { return static_cast<std::uint16_t>((r << 11) | (g << 5) | b); }

// A component is multiplied by its brightness, divided by 255 and rounded. 0xFFFF at 128 gives 31
// * 128 / 255 = 15.6, so 16, and 63 * 128 / 255 = 31.6, so 32, which pack to 0x8410.
TEST_F(GraphicsTest, BrightnessScalesTheColour) {
  struct Case {
    int r, g, b;
    std::uint16_t source, expected;
  };
  const Case cases[] = {
      {255, 255, 255, 0xFFFF, 0xFFFF},  {255, 255, 255, 0x1234, 0x1234},
      {128, 128, 128, 0xFFFF, 0x8410},  // the pixel of colour (128, 128, 128)
      {128, 128, 128, 0x8410, 0x4208},  {0, 0, 0, 0xFFFF, 0x0000},
      {255, 64, 64, 0xFFFF, 0xFA08},    // the damage tint: colour (255, 64, 64)
      {300, -5, 255, 0xFFFF, 0xF81F},   // clamped to (255, 0, 255)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b << " on " << c.source);
    // GraphOf copies pixels in without scaling them, so the brightness may be set first and still
    // acts once, at the draw.
    platform::SetDrawBrightness(c.r, c.g, c.b);
    const int graph = kame_test::GraphOf(1, 1, {c.source});
    EXPECT_EQ(platform::DrawGraphAt(5, 5, graph, 0, 0), 0);
    EXPECT_EQ(platform::test::BackBufferPixel(5, 5), c.expected);
    platform::DeleteGraph(graph);
  }
  // Every pixel value at every brightness of a tint: each component is
  // scaled and rounded to the nearest step.
  std::vector<std::uint16_t> all(65536);
  // Value p goes to column p % 256 and row p / 256 of the graph, so a single draw puts all 65536
  // values on the screen.
  for (int p = 0; p < 65536; ++p) all[p] = static_cast<std::uint16_t>(p);
  const int graph = kame_test::GraphOf(256, 256, all);
  for (const auto& [r, g, b] : {std::tuple{128, 128, 128}, {255, 64, 64}, {255, 128, 128}, {1, 254, 77}}) {
    SCOPED_TRACE(testing::Message() << r << "," << g << "," << b);
    platform::SetDrawBrightness(r, g, b);
    platform::DrawGraphAt(0, 0, graph, 0, 0);
    const std::vector<std::uint16_t> screen = platform::test::BackBufferCopy();
    for (int p = 0; p < 65536; ++p) {
      // At (1, 254, 77) the value 0xFFFF gives 0.12, 62.75 and 9.36: red vanishes, green stays at
      // 63 and blue becomes 9.
      const std::uint16_t expected =
          Pixel(Nearest((p >> 11) * r / 255.0), Nearest(((p >> 5) & 63) * g / 255.0), Nearest((p & 31) * b / 255.0));
      ASSERT_EQ(screen[(p / 256) * 640 + p % 256], expected) << p;
    }
  }
}

TEST_F(GraphicsTest, AlphaBlendsOverTheBackground) {
  struct Case {
    int opacity;
    std::uint16_t source, background, expected;
  };
  const Case cases[] = {
      {128, 0xFFFF, 0x001F, 0x841F},  // white over blue: (16, 32, 31)
      {192, 0xF800, 0x07E0, 0xBA00},  // red over green: (23, 16, 0)
      {192, 0xFFFF, 0x0000, 0xBDF7},  // white over black: (23, 47, 23)
      {128, 0x0000, 0xFFFF, 0x7BEF},  // black over white, not keyed: (15, 31, 15)
      {0, 0xFFFF, 0x1234, 0x1234},    {255, 0x1234, 0xFFFF, 0x1234},
      {999, 0x1234, 0xFFFF, 0x1234},  // above 255 counts as 255
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.opacity << ": " << c.source << " over " << c.background);
    // The fill is itself a graph draw and obeys the blend setting. It therefore comes before
    // SetAlphaBlend, and blending is switched off again below before the next case fills.
    kame_test::FillBackBuffer(std::vector<std::uint16_t>(640 * 480, c.background));
    const int graph = kame_test::GraphOf(1, 1, {c.source});
    platform::SetAlphaBlend(c.opacity);
    EXPECT_EQ(platform::DrawGraphAt(7, 3, graph, 0, 0), 0);
    platform::SetAlphaBlend(platform::kBlendOff);
    EXPECT_EQ(platform::test::BackBufferPixel(7, 3), c.expected);
    // The graph is one pixel wide, so its right neighbour must keep the background.
    EXPECT_EQ(platform::test::BackBufferPixel(8, 3), c.background);
    platform::DeleteGraph(graph);
  }
}

TEST_F(GraphicsTest, AlphaBlendingRoundsEachComponentToTheNearest) {
  std::mt19937 random(99);
  const std::vector<std::uint16_t> background = kame_test::RandomPixels(640, 480, random);
  const std::vector<std::uint16_t> source = kame_test::RandomPixels(640, 480, random);
  const int graph = kame_test::GraphOf(640, 480, source);
  // At 254 a source component of 31 over 0 comes to 30.88 and must become 31; cutting off the
  // fraction would give 30.
  for (const int a : {128, 192, 1, 254}) {
    SCOPED_TRACE(a);
    kame_test::FillBackBuffer(background);
    platform::SetAlphaBlend(a);
    platform::DrawGraphAt(0, 0, graph, 0, 0);
    platform::SetAlphaBlend(platform::kBlendOff);
    const std::vector<std::uint16_t> screen = platform::test::BackBufferCopy();
    for (std::size_t i = 0; i < screen.size(); ++i) {
      // The two shares are added before the single rounding. At 128, a 1 over a 2 is (128 + 254) /
      // 255 = 1.498, so 1; rounding the shares first would make 1 + 1 = 2.
      const auto mix = [&](int shift, int mask) {
        return Nearest((((source[i] >> shift) & mask) * a + ((background[i] >> shift) & mask) * (255 - a)) / 255.0);
      };
      ASSERT_EQ(screen[i], Pixel(mix(11, 31), mix(5, 63), mix(0, 31))) << i;
    }
  }
}

TEST_F(GraphicsTest, BlendingKeepsTransparencyAndFollowsBrightness) {
  // Filled before blending and brightness are set, as both would change the fill's own draw.
  kame_test::FillBackBuffer(std::vector<std::uint16_t>(640 * 480, 0x001F));
  const int graph = kame_test::GraphOf(2, 1, {0xFFFF, 0x0000});
  platform::SetAlphaBlend(128);
  platform::SetDrawBrightness(128, 128, 128);
  platform::DrawGraphAt(0, 0, graph, 1, 0);
  // White at 128 is (16, 32, 16); half of that over blue (0, 0, 31) is
  // (8, 16, 23).
  EXPECT_EQ(platform::test::BackBufferPixel(0, 0), 0x4217);
  // The second source pixel is 0 and the draw is keyed, so the background stays whole. Blended as
  // black it would have become 31 * 127 / 255 = 15, or 0x000F.
  EXPECT_EQ(platform::test::BackBufferPixel(1, 0), 0x001F);
  // Ending the blend leaves the brightness in force: white at 128 now replaces the blue outright.
  platform::SetAlphaBlend(platform::kBlendOff);
  platform::DrawGraphAt(0, 1, graph, 1, 0);
  EXPECT_EQ(platform::test::BackBufferPixel(0, 1), 0x8410);
}

}  // namespace
