#pragma once
// The typed-character stream: what the keyboard types, as Shift-JIS, with
// control codes for the editing keys, key repeat included.

namespace platform {

constexpr int kTypedBackspace = 8;
constexpr int kTypedEnter = 13;
constexpr int kTypedDelete = 16;
constexpr int kTypedEscape = 27;
constexpr int kTypedRight = 28;
constexpr int kTypedLeft = 29;
constexpr int kTypedUp = 30;
constexpr int kTypedDown = 31;

// Bytes the stream holds; characters typed while it is full are dropped.
constexpr int kTypedCapacity = 256;

// Takes the next typed character, 1..255, or 0 when none waits. A
// double-byte character comes as its two bytes, lead byte first, in two
// calls (it is stored, or dropped, whole).
int TakeTypedChar();

// Empties the stream.
void ClearTypedChars();

}  // namespace platform
