#pragma once
// The mouse: position in screen pixels, buttons and the cursor.

namespace platform {

constexpr int kMouseLeft = 0x1;
constexpr int kMouseRight = 0x2;
constexpr int kMouseMiddle = 0x4;

// The mouse position in the 640 x 480 screen, whatever the window's size or
// scale: 0..639 and 0..479 (a pointer over the letterbox bars or outside the
// window gives the nearest edge). Either pointer may be null. Returns 0.
int GetMousePosition(int* x, int* y);

// Puts the mouse pointer at the screen pixel (x, y), clamped to the screen;
// the position reads back as set at once. Returns 0.
int SetMousePosition(int x, int y);

// The held mouse buttons: kMouseLeft | kMouseRight | kMouseMiddle.
int GetMouseButtons();

// Shows (non-zero) or hides (0) the mouse cursor over the window. Before
// start-up the setting waits for the window. Returns 0, or -1 when the window
// system refused.
int SetCursorShown(int shown);

}  // namespace platform
