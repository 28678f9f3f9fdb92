/*
 * Checks that the mouse is reported in pixels of the 640 x 480 screen, whatever the size of the
 * window. The tests resize the window, inject motion and button events in window pixels, pump, and
 * compare the position and the button bits read back. They also go the other way, setting the
 * position in screen pixels, and cover the loss of the focus and the cursor's visibility before
 * and after the library starts.
 */
#include "platform/input_mouse.h"

#include "platform/input_test_seams.h"
#include "platform/test_events.h"
#include "tests/platform/input_fixture.h"

namespace {

using platform::GetMouseButtons;
using platform::GetMousePosition;
using platform::test::InjectMouseButton;
using platform::test::InjectMouseMotion;

struct Point {
  int x;
  int y;
};

// Starts from -1, a value no reading should give because positions are held within 0..639 and
// 0..479, so a coordinate that was never written fails the comparison.
Point MousePosition() {
  Point point{-1, -1};
  GetMousePosition(&point.x, &point.y);
  return point;
}

// A pointer place in window pixels, and the screen pixel it should read as at that window size.
struct ScaleCase {
  const char* name;
  int window_width;
  int window_height;
  Point window;
  Point screen;
};

// The screen is scaled to the window and letterboxed: 1280 x 720 shows it at
// 1.5 times between bars of 160 pixels left and right.
const ScaleCase kScaleCases[] = {
    {"unscaled", 640, 480, {123, 456}, {123, 456}},
    {"doubled, centre", 1280, 960, {640, 480}, {320, 240}},
    {"doubled, last pixel", 1280, 960, {1279, 959}, {639, 479}},
    {"doubled, odd pixel", 1280, 960, {3, 5}, {1, 2}},
    {"letterboxed, first pixel", 1280, 720, {160, 0}, {0, 0}},
    {"letterboxed, last pixel", 1280, 720, {1119, 719}, {639, 479}},
    {"letterboxed, middle", 1280, 720, {640, 360}, {320, 240}},
    {"left bar", 1280, 720, {40, 300}, {0, 200}},
    {"right bar", 1280, 720, {1250, 300}, {639, 200}},
    {"outside the window", 640, 480, {-20, 900}, {0, 479}},
};

using MouseTest = StartedLibrary;

// The bars are taken off first, then the scale is divided out and the fraction dropped: in a 1280
// x 720 window x 1119 gives (1119 - 160) / 1.5 = 639.3, so 639. A pointer in a bar is held to the
// nearest edge: x 40 gives -80, so 0.
TEST_F(MouseTest, PositionIsInScreenPixelsWhateverTheWindowScale) {
  for (const ScaleCase& c : kScaleCases) {
    SCOPED_TRACE(c.name);
    platform::test::ResizeWindow(c.window_width, c.window_height);
    // The resize has to be handled before the motion is injected, or the motion could be converted
    // with the previous window size.
    Pump();
    InjectMouseMotion(c.window.x, c.window.y);
    Pump();
    const Point point = MousePosition();
    EXPECT_EQ(point.x, c.screen.x);
    EXPECT_EQ(point.y, c.screen.y);
  }
}

TEST_F(MouseTest, ButtonsSetTheirBitsWhileHeldAndMoveThePointer) {
  platform::test::ResizeWindow(1280, 960);
  Pump();
  // X1 has no bit, yet its events must still move the pointer like those of the other buttons.
  const struct {
    Uint8 button;
    int bit;
  } cases[] = {{SDL_BUTTON_LEFT, 0x1}, {SDL_BUTTON_RIGHT, 0x2}, {SDL_BUTTON_MIDDLE, 0x4}, {SDL_BUTTON_X1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.button));
    InjectMouseButton(c.button, true, 200, 100);
    Pump();
    EXPECT_EQ(GetMouseButtons(), c.bit);
    EXPECT_EQ(MousePosition().x, 100);
    EXPECT_EQ(MousePosition().y, 50);
    // A release carries a position too: window x 400 at twice the size reads as 200, with no
    // motion event in between.
    InjectMouseButton(c.button, false, 400, 300);
    Pump();
    EXPECT_EQ(GetMouseButtons(), 0);
    EXPECT_EQ(MousePosition().x, 200);
  }
  InjectMouseButton(SDL_BUTTON_LEFT, true, 0, 0);
  InjectMouseButton(SDL_BUTTON_RIGHT, true, 0, 0);
  Pump();
  EXPECT_EQ(GetMouseButtons(), 0x3);
}

TEST_F(MouseTest, LosingTheFocusReleasesTheButtons) {
  InjectMouseButton(SDL_BUTTON_LEFT, true, 10, 10);
  Pump();
  ASSERT_EQ(GetMouseButtons(), 0x1);
  platform::SetKeepRunningWhileInactive(true);
  platform::test::InjectFocus(false);
  Pump();
  EXPECT_EQ(GetMouseButtons(), 0);
  platform::test::InjectFocus(true);
  Pump();
  platform::SetKeepRunningWhileInactive(false);
}

// Rounding matters at uneven scales. In a 1024 x 768 window the scale is 1.6, so screen x 333 lies
// at 532.8; window pixel 532 would read back as 332, while 533 reads back as 333. Positions off
// the screen are held to its edge, as (-5, 1000) becomes (0, 479).
TEST_F(MouseTest, SetPositionReadsBackAtOnceAndAfterThePointerMoved) {
  const struct {
    int window_width;
    int window_height;
    Point set;
    Point read;
  } cases[] = {
      {640, 480, {320, 340}, {320, 340}},  {1280, 960, {320, 340}, {320, 340}},
      {1280, 720, {1, 479}, {1, 479}},     {1280, 720, {639, 0}, {639, 0}},
      {1024, 768, {333, 111}, {333, 111}}, {640, 480, {-5, 1000}, {0, 479}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window_width << " x " << c.window_height << " at " << c.set.x << ", "
                                    << c.set.y);
    platform::test::ResizeWindow(c.window_width, c.window_height);
    Pump();
    EXPECT_EQ(platform::SetMousePosition(c.set.x, c.set.y), 0);
    EXPECT_EQ(MousePosition().x, c.read.x);
    EXPECT_EQ(MousePosition().y, c.read.y);
    Pump();  // the pointer's own motion event, if any, keeps it there
    EXPECT_EQ(MousePosition().x, c.read.x);
    EXPECT_EQ(MousePosition().y, c.read.y);
  }
}

TEST_F(MouseTest, MotionOfNoWindowIsNotTakenForScreenPixels) {
  platform::test::ResizeWindow(1280, 960);
  Pump();
  InjectMouseMotion(200, 200);
  Pump();
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  // Window 0 means that the event belongs to no window. Its 900 would read as 450 if scaled, or as
  // the screen's edge if taken unscaled, so the earlier 100 shows that it was ignored.
  event.motion.windowID = 0;
  event.motion.x = 900;
  event.motion.y = 900;
  platform::test::InjectEvent(event);
  Pump();
  EXPECT_EQ(MousePosition().x, 100);
  EXPECT_EQ(MousePosition().y, 100);
}

TEST_F(MouseTest, NullPointersAreAllowed) {
  InjectMouseMotion(7, 9);
  Pump();
  int y = 0;
  EXPECT_EQ(GetMousePosition(nullptr, &y), 0);
  EXPECT_EQ(y, 9);
  EXPECT_EQ(GetMousePosition(nullptr, nullptr), 0);
}

TEST_F(MouseTest, CursorShowsAndHides) {
  EXPECT_EQ(platform::SetCursorShown(0), 0);
  // SDL_QUERY returns the current state without changing it.
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  EXPECT_EQ(platform::SetCursorShown(1), 0);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

// Uses no fixture, since the setting has to be made while the library is not yet started; start-up
// must then apply it to the new window.
TEST(MouseBeforeStartUp, CursorSettingWaitsForTheWindow) {
  platform::test::UseVirtualClock(0);
  EXPECT_EQ(platform::SetCursorShown(0), 0);
  ASSERT_EQ(platform::StartLibrary(), 0);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  // Shows the cursor again so that the hidden setting is not left behind for later tests.
  platform::SetCursorShown(1);
  platform::EndLibrary();
}

}  // namespace
