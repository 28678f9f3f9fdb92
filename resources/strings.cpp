/*
 * Copies a Shift-JIS string, found by its number, into the caller's buffer without splitting a
 * two-byte character.
 */
#include "resources/strings.h"

#include <cstring>

#include "resources/title_text.h"

namespace resources {
namespace {

struct StringResource {
  int id;
  const char* text;
};

constexpr StringResource kStrings[] = {
    {kTitleString, kTitleText},
};

bool IsLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

}  // namespace

int LoadStringResource(int id, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  // An unknown id thus leaves an empty string.
  buffer[0] = '\0';
  for (const StringResource& resource : kStrings) {
    if (resource.id != id) continue;
    const auto* text = reinterpret_cast<const unsigned char*>(resource.text);
    const int length = static_cast<int>(std::strlen(resource.text));
    int copied = 0;
    while (copied < length) {
      const int step = IsLeadByte(text[copied]) && copied + 1 < length ? 2 : 1;
      // One byte stays free for the terminator: with size 4 the first two-byte character fits (2
      // <= 3), the second does not (4 > 3), so 2 bytes are copied.
      if (copied + step > size - 1) break;
      copied += step;
    }
    std::memcpy(buffer, text, static_cast<std::size_t>(copied));
    buffer[copied] = '\0';
    return copied;
  }
  return 0;
}

}  // namespace resources
