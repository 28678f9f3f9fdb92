#pragma once
// Input events as the window system would send them, for the tests (the
// library must be started, or a dialog run; the next message pump takes
// them, and they name the running dialog's window while one runs).
#include <SDL.h>

namespace platform::test {

void InjectKey(SDL_Scancode scancode, bool down, Uint16 modifiers = KMOD_NONE, bool repeat = false);
void InjectText(const char* utf8);

// Mouse events at a pixel of the window, which the platform sees in screen
// pixels through the window's scale.
void InjectMouseMotion(int window_x, int window_y);
void InjectMouseButton(Uint8 button, bool down, int window_x, int window_y);

// Resizes the window (window pixels), so that the screen is drawn scaled.
void ResizeWindow(int width, int height);

}  // namespace platform::test
