/*
 * Reads flag strings by position, with a null text treated as empty and never read.
 */
#include "game/scenes/stage_strings.h"

#include <cstring>

int IsFlagChar(const char* text, int index) {
  if (text == nullptr || index < 0 || index >= GetTextLength(text)) return 0;
  return text[index] == '1' ? 1 : 0;
}

int GetTextLength(const char* text) { return text == nullptr ? 0 : static_cast<int>(std::strlen(text)); }
