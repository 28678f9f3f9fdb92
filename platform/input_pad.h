#pragma once
// The pad word: joypad 1 combined with the keyboard.

namespace platform {

constexpr int kPadDown = 0x1;     // Down arrow, keypad 2, stick or hat down
constexpr int kPadLeft = 0x2;     // Left arrow, keypad 4, stick or hat left
constexpr int kPadRight = 0x4;    // Right arrow, keypad 6, stick or hat right
constexpr int kPadUp = 0x8;       // Up arrow, keypad 8, stick or hat up
constexpr int kPadButton1 = 0x10; // Z or joypad button 1; button n is kPadButton1 << (n - 1)
constexpr int kPadButtonCount = 24;

// The pad word of joypad 1 and the keyboard: the direction bits above, then
// Z 0x10, X 0x20, C 0x40, A 0x80, S 0x100, D 0x200, Q 0x400, W 0x800,
// Esc 0x1000 and Space 0x2000, each also set by the joypad button at that
// bit, and joypad buttons 11 to 24 at 0x4000 upward. Joypad 1 is the first
// joystick present (buttons by their raw numbers); it may be plugged in and
// out while the program runs.
int GetPadState();

}  // namespace platform
