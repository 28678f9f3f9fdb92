/*
 * Classifies bytes by range and walks text from its start, because whether a byte is a character
 * of its own depends on the bytes before it.
 */
#include "framework/util/sjis.h"

int SjisIsLeadByte(int c) {
  const int b = c & 0xFF;
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xF5) ? 1 : 0;
}

int SjisIsTrailByte(int c) {
  const int b = c & 0xFF;
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC) ? 1 : 0;
}

int SjisFindLastChar(const char* text, int c) {
  if (text == nullptr) return -1;
  const auto wanted = static_cast<unsigned char>(c);
  int result = -1;
  for (int i = 0;; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    // Compared before the terminator test, so a search for 0 returns the terminator's index.
    if (b == wanted) result = i;
    if (b == 0) return result;
    // The terminator is no trail byte, so this never steps past it.
    if (SjisIsLeadByte(b) != 0 && SjisIsTrailByte(static_cast<unsigned char>(text[i + 1])) != 0) ++i;
  }
}
