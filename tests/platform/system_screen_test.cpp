/*
 * Checks switching between window and full screen with Alt+Enter, and the callbacks tied to it.
 * Tests inject key events, which take effect only once events are pumped, then look at the window
 * mode, at the typed characters and at g_log, where RecordSwitch notes each call. The fixture
 * starts the library in window mode 1 and clears the log and the typed characters for each test.
 */
#include "platform/system_screen.h"

#include <thread>

#include "platform/detail/events.h"
#include "platform/input_test_seams.h"
#include "platform/input_text.h"
#include "platform/system_test_seams.h"
#include "tests/platform/input_fixture.h"

namespace {

using platform::GetWindowMode;
using platform::test::InjectKey;

// What the after-switch callback saw, each time it ran.
struct SwitchLog {
  int calls = 0;
  // Neither of the modes 0 and 1, so it shows that the callback has not run.
  int mode_seen = -1;
  std::thread::id thread;
};

// Global because the callback is a plain function without arguments and has no other way to reach
// the test.
SwitchLog g_log;

int RecordSwitch() {
  ++g_log.calls;
  g_log.mode_seen = GetWindowMode();
  g_log.thread = std::this_thread::get_id();
  // An arbitrary value that can't be confused with the -1 reported when no restore callback is
  // set.
  return 7;
}

// Only queues the four key events; nothing switches until the caller pumps. Alt is released last,
// with no modifier left.
void PressAltEnter(Uint16 alt = KMOD_LALT) {
  InjectKey(SDL_SCANCODE_LALT, true, alt);
  InjectKey(SDL_SCANCODE_RETURN, true, alt);
  InjectKey(SDL_SCANCODE_RETURN, false, alt);
  InjectKey(SDL_SCANCODE_LALT, false);
}

class WindowSwitchTest : public StartedLibrary {
 protected:
  void SetUp() override {
    // The library has to be running before the fixture touches its input state.
    StartedLibrary::SetUp();
    g_log = SwitchLog{};
    platform::ClearTypedChars();
  }
};

TEST_F(WindowSwitchTest, AltEnterSwitchesAndCallsBackOncePerSwitchOnTheMainThread) {
  platform::SetWindowModeSwitch(1, RecordSwitch);
  ASSERT_EQ(GetWindowMode(), 1);
  PressAltEnter();
  Pump();
  EXPECT_EQ(g_log.calls, 1);
  EXPECT_EQ(g_log.mode_seen, 0) << "the callback runs after the switch";
  EXPECT_EQ(GetWindowMode(), 0);
  EXPECT_EQ(g_log.thread, std::this_thread::get_id());
  PressAltEnter(KMOD_RALT);
  Pump();
  EXPECT_EQ(g_log.calls, 2);
  EXPECT_EQ(GetWindowMode(), 1);
  Pump();
  EXPECT_EQ(g_log.calls, 2) << "nothing runs without a new press";
  EXPECT_EQ(platform::TakeTypedChar(), 0) << "the chord's Return types nothing";
}

TEST_F(WindowSwitchTest, HeldAltEnterRepeatingSwitchesOnce) {
  platform::SetWindowModeSwitch(1, RecordSwitch);
  InjectKey(SDL_SCANCODE_RETURN, true, KMOD_LALT);
  // The last argument marks a key repeat. If repeats counted, six switches would bring the mode
  // back to 1.
  for (int i = 0; i < 5; ++i) InjectKey(SDL_SCANCODE_RETURN, true, KMOD_LALT, true);
  Pump();
  EXPECT_EQ(g_log.calls, 1);
  EXPECT_EQ(GetWindowMode(), 0);
  EXPECT_EQ(platform::TakeTypedChar(), 0);
}

TEST_F(WindowSwitchTest, ForbiddenSwitchDoesNothingAndReturnTypesEnter) {
  platform::SetWindowModeSwitch(0, nullptr);
  PressAltEnter();
  Pump();
  EXPECT_EQ(g_log.calls, 0);
  EXPECT_EQ(GetWindowMode(), 1);
  // When the switch is forbidden, the chord's Return is ordinary input and arrives as a carriage
  // return, 13.
  EXPECT_EQ(platform::TakeTypedChar(), 13);
}

TEST_F(WindowSwitchTest, ForbiddingBeforeThePumpRunsCancelsAPress) {
  platform::SetWindowModeSwitch(1, RecordSwitch);
  PressAltEnter();
  ASSERT_EQ(platform::ProcessMessages(), 0);  // takes the press, switches
  PressAltEnter();
  // The press is taken by the main thread's event service (as when it
  // creates a graph); the switch waits for the message pump, by which time
  // the game has forbidden it.
  platform::detail::PumpEvents();
  // Comes between taking the press and acting on it. The first press has already switched, so one
  // call and mode 0 must remain; a second switch would give two calls and mode 1.
  platform::SetWindowModeSwitch(0, nullptr);
  Pump();
  EXPECT_EQ(g_log.calls, 1);
  EXPECT_EQ(GetWindowMode(), 0);
}

TEST_F(WindowSwitchTest, ReturnWithoutAltIsNoSwitch) {
  platform::SetWindowModeSwitch(1, RecordSwitch);
  InjectKey(SDL_SCANCODE_RETURN, true);
  InjectKey(SDL_SCANCODE_RETURN, false);
  Pump();
  EXPECT_EQ(g_log.calls, 0);
  EXPECT_EQ(platform::TakeTypedChar(), 13);
}

TEST_F(WindowSwitchTest, AllowedWithoutCallbackStillSwitches) {
  platform::SetWindowModeSwitch(1, nullptr);
  PressAltEnter();
  Pump();
  EXPECT_EQ(GetWindowMode(), 0);
}

TEST_F(WindowSwitchTest, GraphicsRestoreCallbackRunsOnlyWhenTheWindowSystemAsks) {
  // With no callback set the seam reports -1, and again after null has removed it; in between it
  // passes on the callback's own 7.
  EXPECT_EQ(platform::test::RunGraphicsRestoreCallback(), -1);
  platform::SetGraphicsRestoreCallback(RecordSwitch);
  platform::SetWindowModeSwitch(1, nullptr);
  PressAltEnter();
  Pump();
  EXPECT_EQ(g_log.calls, 0) << "the platform never calls it by itself";
  EXPECT_EQ(platform::test::RunGraphicsRestoreCallback(), 7);
  EXPECT_EQ(g_log.calls, 1);
  platform::SetGraphicsRestoreCallback(nullptr);
  EXPECT_EQ(platform::test::RunGraphicsRestoreCallback(), -1);
}

}  // namespace
