/*
 * Keeps the flags of the window-mode switch and the two screen callbacks in one record behind the
 * platform lock. A request only sets a flag; a later run takes the flag, toggles the mode and
 * calls the after-switch callback once the lock is released.
 */
#include "platform/system_screen.h"

#include "platform/detail/lock.h"
#include "platform/detail/screen_switch.h"
#include "platform/library.h"
#include "platform/system_test_seams.h"

namespace platform {
namespace detail {
namespace {

struct ScreenCallbacks {
  bool switch_allowed = false;
  bool switch_requested = false;
  ScreenCallback after_switch = nullptr;
  ScreenCallback graphics_restore = nullptr;
};

ScreenCallbacks& State() {
  static ScreenCallbacks callbacks;
  return callbacks;
}

}  // namespace

bool WindowModeSwitchAllowed() {
  PlatformGuard guard(PlatformLock());
  return State().switch_allowed;
}

void RequestWindowModeSwitch() {
  PlatformGuard guard(PlatformLock());
  State().switch_requested = true;
}

void RunRequestedWindowModeSwitch() {
  ScreenCallback after_switch = nullptr;
  {
    PlatformGuard guard(PlatformLock());
    ScreenCallbacks& state = State();
    const bool run = state.switch_requested && state.switch_allowed;
    // Cleared whether or not the switch runs: a request met here while switching is forbidden is
    // dropped, not kept until it is allowed.
    state.switch_requested = false;
    // Mode 0 becomes 1 and any other mode becomes 0. A non-zero result means no switch took place,
    // so the callback is skipped too.
    if (!run || ChangeWindowMode(GetWindowMode() == 0 ? 1 : 0) != 0) return;
    after_switch = state.after_switch;
  }
  // The callback calls the platform like any other caller, without the lock.
  if (after_switch != nullptr) after_switch();
}

// Forgets the switch's permission, pending request and callback; the graphics-restore callback
// stays registered.
void ResetWindowModeSwitch() {
  PlatformGuard guard(PlatformLock());
  ScreenCallbacks& state = State();
  state.switch_allowed = false;
  state.switch_requested = false;
  state.after_switch = nullptr;
}

}  // namespace detail

int SetWindowModeSwitch(int allowed, ScreenCallback after_switch) {
  detail::PlatformGuard guard(detail::PlatformLock());
  detail::ScreenCallbacks& state = detail::State();
  state.switch_allowed = allowed != 0;
  state.after_switch = after_switch;
  return 0;
}

int SetGraphicsRestoreCallback(ScreenCallback callback) {
  detail::PlatformGuard guard(detail::PlatformLock());
  detail::State().graphics_restore = callback;
  return 0;
}

namespace test {

int RunGraphicsRestoreCallback() {
  ScreenCallback callback = nullptr;
  {
    detail::PlatformGuard guard(detail::PlatformLock());
    callback = detail::State().graphics_restore;
  }
  return callback != nullptr ? callback() : -1;
}

}  // namespace test
}  // namespace platform
