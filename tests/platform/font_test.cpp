// Fonts: Japanese face matching, outlined glyphs at the given place, the
// font table's limit and release, and text shaded like every draw.
#include "platform/font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/draw_state.h"
#include "platform/library.h"
#include "platform/screen.h"
#include "platform/sjis_text.h"
#include "platform/test_seams.h"
#include "tests/platform/graphics_fixture.h"

namespace {

// The draw calls take colours from GetColor, while the copied back buffer holds 565 pixels, so
// each colour exists in both forms.
const int kWhite = platform::GetColor(255, 255, 255);
const int kBlue = platform::GetColor(0, 0, 255);
constexpr std::uint16_t kWhite565 = 0xFFFF;
constexpr std::uint16_t kBlue565 = 0x001F;

class FontTest : public kame_test::GraphicsTest {
 protected:
  void SetUp() override {
    // The library must run before the base fixture sets itself up; TearDown undoes both in reverse
    // order.
    ASSERT_EQ(platform::StartLibrary(), 0);
    GraphicsTest::SetUp();
  }
  void TearDown() override {
    // The list may hold fonts a test has already released; releasing those again only gives -1,
    // which is ignored here.
    for (const int font : fonts_) platform::ReleaseFont(font);
    GraphicsTest::TearDown();
    platform::EndLibrary();
  }

  // Remembers the font for TearDown, but only if it was made, so a test may call this expecting
  // -1.
  int Make(int size, int edge_type) {
    const int font = platform::CreateFontFromFace(face_.c_str(), size, 1, edge_type);
    if (font != -1) fonts_.push_back(font);
    return font;
  }

  const std::string face_ = platform::Utf8ToSjis("MSゴシック");
  std::vector<int> fonts_;
};

struct Box {
  // Starts inside out, so the first pixel found sets all four sides. A black screen leaves right
  // and bottom at -1. The sides are inclusive.
  int left = 640, top = 480, right = -1, bottom = -1;
};

// The bounding box of every pixel that is not black.
Box DrawnBox(const std::vector<std::uint16_t>& screen) {
  Box box;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (screen[y * 640 + x] == 0) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

// Looks at the eight pixels around (x, y), diagonals included and the pixel itself left out. It
// does not check bounds, so x must be 1 to 638 and y 1 to 478.
bool NeighbourIs(const std::vector<std::uint16_t>& screen, int x, int y, std::uint16_t pixel) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if ((dx != 0 || dy != 0) && screen[(y + dy) * 640 + x + dx] == pixel) return true;
    }
  }
  return false;
}

TEST_F(FontTest, EdgedTextIsWhiteInsideABlueOutlineFromItsPlace) {
  const int font = Make(18, platform::kFontEdged);
  ASSERT_NE(font, -1);
  const std::string text = platform::Utf8ToSjis("あ漢A");
  ASSERT_EQ(platform::DrawStringToHandle(100, 50, text.c_str(), kWhite, font, kBlue), 0);
  const std::vector<std::uint16_t> screen = platform::test::BackBufferCopy();
  int white = 0, blue = 0;
  // Leaves out the outermost pixels of the screen, since NeighbourIs reads one further in each
  // direction.
  for (int y = 1; y < 479; ++y) {
    for (int x = 1; x < 639; ++x) {
      const std::uint16_t p = screen[y * 640 + x];
      if (p == kWhite565) {
        ++white;
        // Together the two neighbour checks fix the outline: no white touches black, so it has no
        // gaps, and each blue pixel touches white, so it is one pixel thick.
        EXPECT_FALSE(NeighbourIs(screen, x, y, 0)) << "white at " << x << ", " << y << " touches black";
      } else if (p == kBlue565) {
        ++blue;
        EXPECT_TRUE(NeighbourIs(screen, x, y, kWhite565)) << "blue at " << x << ", " << y << " without a glyph";
      } else {
        // Anything else must be black, so a smoothed edge with in-between colours would fail.
        EXPECT_EQ(p, 0) << x << ", " << y;
      }
    }
  }
  // Without a least amount of ink the checks above would also pass on an empty screen.
  EXPECT_GT(white, 50);
  EXPECT_GT(blue, white / 2);
  // Three full- and half-width characters of an 18-pixel font, starting
  // at (100, 50): nothing above or left of it, the first ink close to it.
  const Box box = DrawnBox(screen);
  EXPECT_GE(box.left, 100);
  EXPECT_LE(box.left, 103);
  EXPECT_GE(box.top, 50);
  EXPECT_LE(box.top, 54);
  // Two full-width characters take 36 pixels, so ink past x = 136 shows that the A was drawn too.
  EXPECT_GT(box.right, 100 + 18 + 18);
  EXPECT_LT(box.right, 100 + 18 + 18 + 18 + 2);
  EXPECT_LT(box.bottom, 50 + 24);
}

TEST_F(FontTest, PlainTextHasNoOutline) {
  const int font = Make(18, platform::kFontPlain);
  ASSERT_NE(font, -1);
  // An outline colour is passed all the same; a plain font must not use it.
  ASSERT_EQ(platform::DrawStringToHandle(0, 0, platform::Utf8ToSjis("あ").c_str(), kWhite, font, kBlue), 0);
  const std::vector<std::uint16_t> screen = platform::test::BackBufferCopy();
  int white = 0;
  for (const std::uint16_t p : screen) {
    EXPECT_TRUE(p == 0 || p == kWhite565) << p;
    white += p == kWhite565;
  }
  EXPECT_GT(white, 20);
  const Box box = DrawnBox(screen);
  EXPECT_LE(box.left, 2);
  EXPECT_LE(box.top, 3);
}

TEST_F(FontTest, TextIsShadedBlendedAndClipped) {
  const int font = Make(10, platform::kFontEdged);
  ASSERT_NE(font, -1);
  const std::string text = platform::Utf8ToSjis("ロード中");
  platform::DrawStringToHandle(300, 200, text.c_str(), kWhite, font, kBlue);
  // The undimmed text is the reference: the expected pixels of both later passes are worked out
  // from it.
  const std::vector<std::uint16_t> full = platform::test::BackBufferCopy();

  platform::ClearDrawScreen();
  platform::SetDrawBrightness(128, 128, 128);
  platform::DrawStringToHandle(300, 200, text.c_str(), kWhite, font, kBlue);
  platform::SetDrawBrightness(255, 255, 255);
  const std::vector<std::uint16_t> dim = platform::test::BackBufferCopy();
  for (std::size_t i = 0; i < full.size(); ++i) {
    // Brightness 128 leaves 16 of 31 for red and blue and 32 of 63 for green: white becomes 0x8410
    // and blue 0x0010.
    const std::uint16_t expected = full[i] == kWhite565 ? 0x8410 : full[i] == kBlue565 ? 0x0010 : 0;
    // An ASSERT stops at the first wrong pixel instead of reporting thousands.
    ASSERT_EQ(dim[i], expected) << i;
  }

  platform::ClearDrawScreen();
  platform::SetAlphaBlend(128);
  platform::DrawStringToHandle(300, 200, text.c_str(), kWhite, font, kBlue);
  // Blending and brightness stay set until changed, so each is put back before the next drawing.
  platform::SetAlphaBlend(platform::kBlendOff);
  const std::vector<std::uint16_t> half = platform::test::BackBufferCopy();
  for (std::size_t i = 0; i < full.size(); ++i) {
    // Half opacity over a black screen gives the same values as half brightness, which is why the
    // screen is cleared first.
    const std::uint16_t expected = full[i] == kWhite565 ? 0x8410 : full[i] == kBlue565 ? 0x0010 : 0;
    ASSERT_EQ(half[i], expected) << i;
  }

  // At and beyond every edge nothing is written outside the screen.
  for (const auto& [x, y] : {std::pair{-5, -5}, {635, 475}, {-100000, 0}, {0, 100000}, {INT_MIN, INT_MIN}}) {
    EXPECT_EQ(platform::DrawStringToHandle(x, y, text.c_str(), kWhite, font, kBlue), 0);
  }
}

TEST_F(FontTest, InvalidBytesAreSkippedWithinTheText) {
  const int font = Make(18, platform::kFontEdged);
  ASSERT_NE(font, -1);
  const std::string valid = platform::Utf8ToSjis("あい");
  platform::DrawStringToHandle(10, 10, valid.c_str(), kWhite, font, kBlue);
  const std::vector<std::uint16_t> expected = platform::test::BackBufferCopy();
  // An undefined byte between the characters and a lead byte without its
  // trail at the very end, in a buffer that ends right after the zero.
  const std::string broken = valid.substr(0, 2) + "\xFF" + valid.substr(2) + "\x82";
  // A vector of exactly this size has no terminator or text after its own zero, so a reader that
  // took the zero as the trail byte would run past the end.
  std::vector<char> buffer(broken.begin(), broken.end());
  buffer.push_back('\0');
  platform::ClearDrawScreen();
  platform::DrawStringToHandle(10, 10, buffer.data(), kWhite, font, kBlue);
  // An identical picture also means the skipped bytes take up no width.
  EXPECT_EQ(platform::test::BackBufferCopy(), expected);
  EXPECT_EQ(platform::DrawStringToHandle(10, 10, "", kWhite, font, kBlue), 0);
  EXPECT_EQ(platform::DrawStringToHandle(10, 10, nullptr, kWhite, font, kBlue), 0);
}

TEST_F(FontTest, TwentyFontsAtMostAndReleasingKeepsTheCount) {
  // The screen restore's pattern: make both fonts again, release the old.
  int large = Make(18, platform::kFontEdged), small = Make(10, platform::kFontEdged);
  // 25 rounds make 50 fonts, far more than the table holds, so this passes only if each release
  // frees its place. At most four are alive at once.
  for (int cycle = 0; cycle < 25; ++cycle) {
    const int new_large = platform::CreateFontFromFace(face_.c_str(), 18, 1, platform::kFontEdged);
    const int new_small = platform::CreateFontFromFace(face_.c_str(), 10, 1, platform::kFontEdged);
    ASSERT_NE(new_large, -1) << cycle;
    ASSERT_NE(new_small, -1) << cycle;
    ASSERT_EQ(platform::ReleaseFont(large), 0);
    ASSERT_EQ(platform::ReleaseFont(small), 0);
    large = new_large;
    small = new_small;
  }
  // Replaces the first two handles, released in the first round, with the two still alive, so
  // TearDown releases the right ones.
  fonts_ = {large, small};
  // Two live fonts leave room for exactly eighteen more.
  for (int i = 0; i < platform::kMaxFonts - 2; ++i) ASSERT_NE(Make(10, platform::kFontPlain), -1) << i;
  platform::test::StartLogCapture();
  EXPECT_EQ(platform::CreateFontFromFace(face_.c_str(), 10, 1, platform::kFontPlain), -1);
  // The refusal of one font too many is logged in a single line.
  EXPECT_EQ(platform::test::TakeCapturedLog().size(), 1u);
  platform::test::StopLogCapture();
}

TEST_F(FontTest, ReleasedAndStrangeHandlesAreRefused) {
  const int font = Make(18, platform::kFontEdged);
  ASSERT_EQ(platform::ReleaseFont(font), 0);
  EXPECT_EQ(platform::ReleaseFont(font), -1);
  EXPECT_EQ(platform::DrawStringToHandle(0, 0, "A", kWhite, font, kBlue), -1);
  // The refused draw must also leave the screen untouched.
  EXPECT_EQ(platform::test::BackBufferCopy(), std::vector<std::uint16_t>(640 * 480, 0));
  const int graph = kame_test::GraphOf(1, 1, {1});
  EXPECT_EQ(platform::ReleaseFont(graph), -1);  // a graph is no font
  EXPECT_EQ(platform::DrawStringToHandle(0, 0, "A", kWhite, -1, kBlue), -1);
}

TEST_F(FontTest, RefusesBadSizesAndTypes) {
  platform::test::StartLogCapture();
  // Each pair varies one value: the sizes are tried with type 1, the types with size 18.
  for (const auto& [size, type] : {std::pair{0, 1}, {-3, 1}, {257, 1}, {18, 2}, {18, -1}}) {
    EXPECT_EQ(platform::CreateFontFromFace(face_.c_str(), size, 1, type), -1) << size << ", " << type;
  }
  EXPECT_EQ(platform::test::TakeCapturedLog().size(), 5u);
  platform::test::StopLogCapture();
}

TEST_F(FontTest, EndingTheLibraryReleasesEveryFont) {
  // Made without Make, so that fonts_ does not keep a handle from before the library ended.
  const int font = platform::CreateFontFromFace(face_.c_str(), 18, 1, platform::kFontEdged);
  ASSERT_NE(font, -1);
  platform::EndLibrary();
  EXPECT_EQ(platform::DrawStringToHandle(0, 0, "A", kWhite, font, kBlue), -1);
  // Fonts work again after a new start.
  ASSERT_EQ(platform::StartLibrary(), 0);
  EXPECT_NE(Make(18, platform::kFontEdged), -1);
}

}  // namespace
