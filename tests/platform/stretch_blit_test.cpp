/*
 * Checks how a two by two picture of 16-bit pixels is stretched into the back buffer, clipped at
 * the screen edges and multiplied by a brightness. Draw paints the whole buffer in one background
 * colour before it blits, so a test can read back both the pixels that must be painted and the
 * neighbours that must stay untouched, and no case depends on the one before. The last test leaves
 * the buffer alone and works on the process-wide movie brightness.
 */
#include "platform/detail/stretch_blit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/detail/back_buffer.h"
#include "platform/detail/lock.h"
#include "platform/test_seams.h"

namespace platform::detail {
namespace {

// Differs from all four picture colours, so an untouched pixel can't pass for a painted one.
constexpr std::uint16_t kBackground = 0x1234;
constexpr std::uint16_t kRed = 0xF800;
constexpr std::uint16_t kGreen = 0x07E0;
constexpr std::uint16_t kBlue = 0x001F;
constexpr std::uint16_t kWhite = 0xFFFF;
// Two by two: red, green over blue, white.
const std::uint16_t kPicture[] = {kRed, kGreen, kBlue, kWhite};

struct Pixel {
  int x;
  int y;
  std::uint16_t value;
};

// The rectangle's x2 and y2 are exclusive: 10 to 12 covers 10 and 11, and column 12 stays
// background.
struct Case {
  const char* name;
  int x1, y1, x2, y2;
  std::vector<Pixel> expected;
};

// Holds the lock over both the fill and the blit and gives it up on return, before the caller
// reads any pixel.
void Draw(const Case& c, Brightness brightness) {
  PlatformGuard guard(PlatformLock());
  std::fill_n(BackBufferPixels(), kScreenWidth * kScreenHeight, kBackground);
  StretchIntoBackBuffer(kPicture, 2, 2, c.x1, c.y1, c.x2, c.y2, brightness);
}

TEST(StretchBlit, PlacesStretchesAndClips) {
  // Expected colours follow from source = offset * 2 / size, rounded down, with the offset taken
  // from the unclipped corner. Three wide, columns 0, 1 and 2 read source columns 0, 0 and 1. From
  // -2 to 2, screen pixel 0 has offset 2, so 2 * 2 / 4 = 1 gives white. The whole int range is
  // 2^32 - 1 wide, which a 32-bit int can't hold.
  const Case cases[] = {
      {"same size", 10, 10, 12, 12,
       {{10, 10, kRed}, {11, 10, kGreen}, {10, 11, kBlue}, {11, 11, kWhite}, {12, 10, kBackground},
        {10, 12, kBackground}, {9, 9, kBackground}}},
      {"twice the size", 0, 0, 4, 4,
       {{0, 0, kRed}, {1, 1, kRed}, {2, 0, kGreen}, {3, 1, kGreen}, {0, 2, kBlue}, {1, 3, kBlue}, {2, 2, kWhite},
        {3, 3, kWhite}, {4, 0, kBackground}, {0, 4, kBackground}}},
      {"three wide, one high", 20, 5, 23, 6,
       {{20, 5, kRed}, {21, 5, kRed}, {22, 5, kGreen}, {20, 6, kBackground}, {23, 5, kBackground}}},
      {"shrunk to one pixel", 7, 7, 8, 8, {{7, 7, kRed}, {8, 7, kBackground}, {7, 8, kBackground}}},
      {"over the top-left corner", -2, -2, 2, 2, {{0, 0, kWhite}, {1, 1, kWhite}, {2, 0, kBackground}}},
      {"over the bottom-right corner", 638, 478, 642, 482,
       {{638, 478, kRed}, {639, 479, kRed}, {637, 478, kBackground}, {638, 477, kBackground}}},
      {"empty", 5, 5, 5, 9, {{5, 5, kBackground}, {4, 5, kBackground}}},
      {"upside down", 9, 9, 5, 5, {{5, 5, kBackground}, {7, 7, kBackground}}},
      {"outside", 640, 0, 700, 40, {{639, 0, kBackground}}},
      {"the whole int range", INT_MIN, INT_MIN, INT_MAX, INT_MAX, {{0, 0, kWhite}, {639, 479, kWhite}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Draw(c, Brightness{});
    for (const Pixel& p : c.expected) {
      EXPECT_EQ(test::BackBufferPixel(p.x, p.y), p.value) << "at " << p.x << ", " << p.y;
    }
  }
}

TEST(StretchBlit, MultipliesByTheBrightness) {
  struct Shade {
    Brightness brightness;
    std::uint16_t white;  // what white becomes
    std::uint16_t red;
  };
  // Channels are 5, 6 and 5 bits: 31 * 128 / 255 = 15, 63 * 128 / 255 = 31,
  // 31 * 64 / 255 = 7, all rounded down.
  const Shade shades[] = {
      {{255, 255, 255}, 0xFFFF, kRed},
      {{0, 0, 0}, 0x0000, 0x0000},
      {{128, 255, 0}, (15 << 11) | (63 << 5), 15 << 11},
      {{255, 128, 64}, (31 << 11) | (31 << 5) | 7, kRed},
  };
  const Case same_size = {"same size", 0, 0, 2, 2, {}};
  for (const Shade& shade : shades) {
    // Packs the three channels into one readable number: 128, 255, 0 is traced as 128255000.
    SCOPED_TRACE(shade.brightness.r * 1000000 + shade.brightness.g * 1000 + shade.brightness.b);
    Draw(same_size, shade.brightness);
    EXPECT_EQ(test::BackBufferPixel(1, 1), shade.white);
    EXPECT_EQ(test::BackBufferPixel(0, 0), shade.red);
  }
}

TEST(StretchBlit, BrightnessIsClampedWhenSet) {
  SetMovieBrightness(300, -5, 128);
  const Brightness b = MovieBrightness();
  EXPECT_EQ(b.r, 255);
  EXPECT_EQ(b.g, 0);
  EXPECT_EQ(b.b, 128);
  // The setting outlives this test, so full brightness is put back for whatever runs next in the
  // process.
  SetMovieBrightness(255, 255, 255);
}

}  // namespace
}  // namespace platform::detail
