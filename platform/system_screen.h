#pragma once
// What runs after the screen changed under the game: the user's Alt+Enter
// switch between window and full screen, and the restore of lost graphics.

namespace platform {

using ScreenCallback = int (*)();

// Allows (non-zero) or forbids (0) the user's Alt+Enter switch. While it is
// allowed, Alt+Enter switches the window mode and then calls after_switch
// (when not null) on the main thread, from the message pump, once per
// switch; the Return of the chord types nothing. Returns 0.
int SetWindowModeSwitch(int allowed, ScreenCallback after_switch);

// The callback for graphics lost by the window system. Graphs keep their
// pixels in system memory on this platform, so the platform never calls it;
// the registration exists for the game's start-up order. Returns 0.
int SetGraphicsRestoreCallback(ScreenCallback callback);

}  // namespace platform
