// Saving the draw target as a BMP file, read back by SDL's own loader and
// compared with SDL's own conversion of the same pixels.
#include "platform/screen_save.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/test_seams.h"
#include "tests/platform/graphics_fixture.h"

namespace {

namespace fs = std::filesystem;

class ScreenSaveTest : public kame_test::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    // The process id keeps test runs at the same time out of each other's directory. Removing it
    // first clears what an earlier process with the same id may have left.
    dir_ = fs::temp_directory_path() / ("kame_screen_save_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The fixed seed gives the same picture on each run, so a failure can be repeated. Random
    // pixels make swapped rows, columns or channels show up, which a plain colour would hide.
    std::mt19937 random(77);
    screen_ = kame_test::RandomPixels(640, 480, random);
    kame_test::FillBackBuffer(screen_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    GraphicsTest::TearDown();
  }

  fs::path dir_;
  // Kept as the reference for what the saved files must contain; a test that refills the back
  // buffer makes this copy out of date.
  std::vector<std::uint16_t> screen_;
};

// The 24-bit pixels (blue, green, red per pixel, rows top-down, no padding)
// of a BMP file as SDL reads it.
std::vector<std::uint8_t> LoadedBgr(const fs::path& path, int* width, int* height) {
  SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
  EXPECT_NE(loaded, nullptr) << SDL_GetError();
  // A function that returns a value cannot use ASSERT, so a failed load gives an empty vector and
  // leaves width and height as the caller set them.
  if (loaded == nullptr) return {};
  // The depth is checked before the conversion below, which would turn any other depth into 24
  // bits and hide the difference.
  EXPECT_EQ(loaded->format->BitsPerPixel, 24);
  SDL_Surface* bgr = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_BGR24, 0);
  SDL_FreeSurface(loaded);
  *width = bgr->w;
  *height = bgr->h;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(bgr->w) * bgr->h * 3);
  for (int y = 0; y < bgr->h; ++y) {
    // Rows are copied one by one because a surface's pitch can be larger than its pixels need: 101
    // pixels take 303 bytes, but the row may occupy 304.
    std::memcpy(bytes.data() + y * bgr->w * 3, static_cast<std::uint8_t*>(bgr->pixels) + y * bgr->pitch,
                static_cast<std::size_t>(bgr->w) * 3);
  }
  SDL_FreeSurface(bgr);
  return bytes;
}

// SDL's conversion of the part (x, y, w, h) of RGB565 screen pixels.
std::vector<std::uint8_t> SdlBgrOf(const std::vector<std::uint16_t>& screen, int x, int y, int w, int h) {
  // This surface borrows the vector's memory instead of copying it, so the vector must outlive it.
  // The const_cast is needed only for SDL's signature, as the surface is just read from.
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint16_t*>(screen.data()), 640, 480, 16,
                                                           640 * 2, SDL_PIXELFORMAT_RGB565);
  SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_BGR24);
  SDL_Rect from{x, y, w, h};
  // The blit does two jobs at once: it cuts out the rectangle and converts RGB565 to 24 bits.
  SDL_BlitSurface(source, &from, part, nullptr);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(w) * h * 3);
  for (int row = 0; row < h; ++row) {
    std::memcpy(bytes.data() + row * w * 3, static_cast<std::uint8_t*>(part->pixels) + row * part->pitch,
                static_cast<std::size_t>(w) * 3);
  }
  SDL_FreeSurface(part);
  SDL_FreeSurface(source);
  return bytes;
}

TEST_F(ScreenSaveTest, WritesTheRectangleAsA24BitBmp) {
  struct Case {
    const char* what;
    int x1, y1, x2, y2;
    int x, y, w, h;  // the part that lands in the file
  };
  // The right and bottom edges are excluded, so 10 to 111 is 101 pixels wide. In the last case x
  // is cut to 600..640 and y to 0..3, leaving 40 by 3.
  for (const Case& c : {Case{"the whole screen", 0, 0, 640, 480, 0, 0, 640, 480},
                        Case{"an odd-width part", 10, 20, 111, 70, 10, 20, 101, 50},
                        Case{"a part reaching past the screen", 600, -5, 700, 3, 600, 0, 40, 3}}) {
    SCOPED_TRACE(c.what);
    const fs::path path = dir_ / "screen.bmp";
    ASSERT_EQ(platform::DrawScreenSave(c.x1, c.y1, c.x2, c.y2, path.c_str()), 0);
    int width = 0, height = 0;
    const std::vector<std::uint8_t> saved = LoadedBgr(path, &width, &height);
    EXPECT_EQ(width, c.w);
    EXPECT_EQ(height, c.h);
    EXPECT_EQ(saved, SdlBgrOf(screen_, c.x, c.y, c.w, c.h));
    // The file size the header gives is the file's size.
    const auto size = fs::file_size(path);
    // A BMP has 54 bytes of headers, and each row is padded to a multiple of four. The odd-width
    // part has rows of 303 bytes stored as 304, so 50 rows make 15200 + 54 = 15254 bytes.
    EXPECT_EQ(size, 54u + static_cast<std::uintmax_t>((c.w * 3 + 3) / 4 * 4) * c.h);
  }
}

TEST_F(ScreenSaveTest, ReplacesTheFileAndLeavesNoTemporaryBehind) {
  const fs::path path = dir_ / "screen.bmp";
  ASSERT_EQ(platform::DrawScreenSave(0, 0, 640, 480, path.c_str()), 0);
  kame_test::FillBackBuffer(std::vector<std::uint16_t>(640 * 480, 0xFFFF));
  // The second picture is far smaller than the first, so bytes left over from the old file would
  // show. Its four white pixels are the twelve 0xFF bytes expected below.
  ASSERT_EQ(platform::DrawScreenSave(0, 0, 2, 2, path.c_str()), 0);
  int width = 0, height = 0;
  EXPECT_EQ(LoadedBgr(path, &width, &height), std::vector<std::uint8_t>(12, 0xFF));
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir_)) files.push_back(entry.path());
  EXPECT_EQ(files, std::vector<fs::path>{path});
}

// A link planted under the temporary name is replaced, not written through.
TEST_F(ScreenSaveTest, LinkAtTheTemporaryNameIsNotFollowed) {
  const fs::path path = dir_ / "screen.bmp";
  const fs::path victim = dir_ / "victim";
  { std::ofstream(victim) << "keep"; }
  // This is the temporary name the save uses: the target path, the process id and ".tmp". If that
  // naming changes, this line must follow, or the test passes without meeting the link.
  fs::create_symlink(victim, path.string() + "." + std::to_string(::getpid()) + ".tmp");
  ASSERT_EQ(platform::DrawScreenSave(0, 0, 4, 4, path.c_str()), 0);
  // The victim still holds the four bytes of "keep"; a 4 by 4 picture written through the link
  // would have made it 102.
  EXPECT_EQ(fs::file_size(victim), 4u);
  // symlink_status looks at the name itself. A check that follows links would also accept a link
  // to the victim.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
  int width = 0, height = 0;
  EXPECT_EQ(LoadedBgr(path, &width, &height), SdlBgrOf(screen_, 0, 0, 4, 4));
}

TEST_F(ScreenSaveTest, FailuresAreReportedAndKeepTheOldFile) {
  const fs::path path = dir_ / "screen.bmp";
  ASSERT_EQ(platform::DrawScreenSave(0, 0, 4, 4, path.c_str()), 0);
  const auto size = fs::file_size(path);
  platform::test::StartLogCapture();
  // An empty rectangle, one that starts just past the right edge and a directory that does not
  // exist each fail with one log line. The null path is tried after the capture has stopped, so
  // nothing is claimed about its logging.
  EXPECT_EQ(platform::DrawScreenSave(5, 5, 5, 9, path.c_str()), -1);
  EXPECT_EQ(platform::DrawScreenSave(640, 0, 700, 10, path.c_str()), -1);
  EXPECT_EQ(platform::DrawScreenSave(0, 0, 4, 4, (dir_ / "missing" / "screen.bmp").c_str()), -1);
  EXPECT_EQ(platform::test::TakeCapturedLog().size(), 3u);
  platform::test::StopLogCapture();
  EXPECT_EQ(platform::DrawScreenSave(0, 0, 4, 4, nullptr), -1);
  EXPECT_EQ(fs::file_size(path), size);
}

}  // namespace
