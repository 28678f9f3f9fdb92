#pragma once
// The battle's input poll: the pad word of joypad 1 and the keyboard, and a
// word of special keys with its change mask.

struct GInputStateRecord {
  int padWord;
  int keyWord;
  int changeMask;       // key-word bits changed since the previous poll; 0 when no key is held
  int previousKeyWord;
};

// Key word bits.
constexpr int kGKeyTab = 0x1;
constexpr int kGKeyReturn = 0x2;
constexpr int kGKeyCtrlC = 0x800;
constexpr int kGKeySysRq = 0x400000;

extern GInputStateRecord GInputState;

void ClearGInput();
void UpdateGInput();
