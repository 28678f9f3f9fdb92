#pragma once
// The Alt+Enter switch's side of the message pump (main thread).

namespace platform::detail {

bool WindowModeSwitchAllowed();

// Notes the user's Alt+Enter; the switch itself waits for RunRequestedWindowModeSwitch,
// so that the callback never runs inside the event loop.
void RequestWindowModeSwitch();

// Switches the window mode and calls the after-switch callback when the user
// asked for it and the switch is still allowed.
void RunRequestedWindowModeSwitch();

// Forgets the settings and a pending request (the library ended).
void ResetWindowModeSwitch();

}  // namespace platform::detail
