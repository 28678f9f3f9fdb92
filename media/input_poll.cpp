/*
 * Each poll overwrites one shared record with the pad word and a word of held special keys, which
 * it compares with the previous poll's.
 */
#include "media/input_poll.h"

#include "platform/input_keyboard.h"
#include "platform/input_pad.h"
#include "platform/keys.h"

GInputStateRecord GInputState = {0, 0, 0, 0};

void ClearGInput() { GInputState = GInputStateRecord{0, 0, 0, 0}; }

void UpdateGInput() {
  using namespace platform;
  GInputState.padWord = GetPadState();
  int keys = 0;
  if (CheckKeyHeld(kKeyTab) != 0) keys |= kGKeyTab;
  if (CheckKeyHeld(kKeyReturn) != 0) keys |= kGKeyReturn;
  if (CheckKeyHeld(kKeyLeftControl) != 0 && CheckKeyHeld(kKeyC) != 0) keys |= kGKeyCtrlC;
  if (CheckKeyHeld(kKeyRightControl) != 0 && CheckKeyHeld(kKeyC) != 0) keys |= kGKeyCtrlC;
  if (CheckKeyHeld(kKeySysRq) != 0) keys |= kGKeySysRq;
  GInputState.keyWord = keys;
  // Tab held (1), then Tab and Return (3), gives 3 ^ 1 = 2; letting go of Return alone gives 2
  // again.
  GInputState.changeMask = keys == 0 ? 0 : keys ^ GInputState.previousKeyWord;
  GInputState.previousKeyWord = keys;
}
