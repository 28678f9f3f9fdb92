/*
 * Checks starting and ending the library, its window mode, and the back buffer that drawing goes
 * to. The tests change settings through the platform functions and then look at SDL's window or at
 * single back buffer pixels. Tests of start-up call StartLibrary and EndLibrary themselves, while
 * the others use a fixture.
 */
#include "platform/library.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/color.h"
#include "platform/detail/video.h"
#include "platform/screen.h"
#include "platform/shapes.h"
#include "platform/test_seams.h"
#include "started_library.h"

namespace {

// Compares with the whole mask because SDL_WINDOW_FULLSCREEN_DESKTOP has several bits and contains
// SDL_WINDOW_FULLSCREEN; a test for any common bit would also accept ordinary full screen.
bool WindowIsFullScreen() {
  return (SDL_GetWindowFlags(platform::detail::Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
         SDL_WINDOW_FULLSCREEN_DESKTOP;
}

TEST(LibraryStartUp, OpensInTheModeChosenBeforeStartUp) {
  platform::test::UseVirtualClock(0);
  // Ends with the windowed mode, so that is the mode left set for what runs next.
  for (int windowed : {0, 1}) {
    platform::ChangeWindowMode(windowed);
    ASSERT_EQ(platform::StartLibrary(), 0);
    EXPECT_EQ(platform::LibraryStarted(), 1);
    EXPECT_EQ(WindowIsFullScreen(), windowed == 0);
    EXPECT_EQ(platform::GetWindowMode(), windowed);
    platform::EndLibrary();
    EXPECT_EQ(platform::LibraryStarted(), 0);
  }
}

TEST_F(StartedLibrary, SwitchesBetweenWindowAndFullScreenAfterStartUp) {
  EXPECT_FALSE(WindowIsFullScreen());
  EXPECT_EQ(platform::ChangeWindowMode(0), 0);
  EXPECT_TRUE(WindowIsFullScreen());
  EXPECT_EQ(platform::GetWindowMode(), 0);
  EXPECT_EQ(platform::ChangeWindowMode(1), 0);
  EXPECT_FALSE(WindowIsFullScreen());
  // Coming back from full screen must also restore the window's size.
  int w = 0, h = 0;
  SDL_GetWindowSize(platform::detail::Window(), &w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
}

// The right and bottom edges are not drawn: the box covers 10..29 by 20..39, so (30, 40) stays
// black. Full red in RGB565 is 31 << 11 = 0xF800. Showing twice would reveal a buffer that is
// swapped away or cleared by the first call.
TEST_F(StartedLibrary, BackBufferSurvivesShowing) {
  platform::ClearDrawScreen();
  platform::DrawBox(10, 20, 30, 40, platform::GetColor(255, 0, 0), 1);
  platform::ShowBackBuffer();
  platform::ShowBackBuffer();
  EXPECT_EQ(platform::test::BackBufferPixel(10, 20), 0xF800);
  EXPECT_EQ(platform::test::BackBufferPixel(29, 39), 0xF800);
  EXPECT_EQ(platform::test::BackBufferPixel(30, 40), 0x0000);
  platform::ClearDrawScreen();
  EXPECT_EQ(platform::test::BackBufferPixel(10, 20), 0x0000);
}

TEST_F(StartedLibrary, OnlyTheBackBufferIsADrawTarget) {
  EXPECT_EQ(platform::SetDrawTarget(platform::kBackBufferTarget), 0);
  EXPECT_EQ(platform::SetDrawTarget(0), -1);
}

TEST_F(StartedLibrary, BackBufferDumpsToABitmapFile) {
  platform::ClearDrawScreen();
  platform::DrawBox(0, 0, 1, 1, platform::GetColor(0, 0, 248), 1);
  const std::string path = ::testing::TempDir() + "/dump.bmp";
  ASSERT_TRUE(platform::test::DumpBackBuffer(path));
  SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, 640);
  EXPECT_EQ(loaded->h, 480);
  Uint8 r = 0, g = 0, b = 0;
  // In a file of 24 bits a pixel the fourth byte read belongs to the next pixel, so it is masked
  // off.
  SDL_GetRGB(*static_cast<Uint32*>(loaded->pixels) & 0xFFFFFF, loaded->format, &r, &g, &b);
  // Allows for rounding: 248 is the full five bits of blue, which may widen back to 248 or to 255.
  EXPECT_GE(b, 240);
  EXPECT_EQ(r, 0);
  SDL_FreeSurface(loaded);
}

// The count is used up by the failing calls: two starts return -1 and the third succeeds without
// any reset.
TEST(LibraryStartFailures, TheAskedNumberOfStartsFailThenTheLibraryStarts) {
  platform::test::FailLibraryStarts(2);
  EXPECT_EQ(platform::StartLibrary(), -1);
  EXPECT_EQ(platform::LibraryStarted(), 0);
  EXPECT_EQ(platform::StartLibrary(), -1);
  EXPECT_EQ(platform::StartLibrary(), 0);
  EXPECT_EQ(platform::LibraryStarted(), 1);
  platform::EndLibrary();
}

}  // namespace
