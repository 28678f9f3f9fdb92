#include "resources/strings.h"

#include <cstring>

namespace resources {
namespace {

struct StringResource {
  int id;
  const char* text;
};

constexpr StringResource kStrings[] = {
    // "カメロ・進め！タスクキャプテン", the caption of the start-up dialog too.
    {kTitleString,
     "\x83\x4a\x83\x81\x83\x8d\x81\x45\x90\x69\x82\xdf\x81\x49\x83\x5e\x83\x58\x83\x4e\x83\x4c"
     "\x83\x83\x83\x76\x83\x65\x83\x93"},
};

bool IsLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

}  // namespace

int LoadStringResource(int id, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  buffer[0] = '\0';
  for (const StringResource& resource : kStrings) {
    if (resource.id != id) continue;
    const auto* text = reinterpret_cast<const unsigned char*>(resource.text);
    const int length = static_cast<int>(std::strlen(resource.text));
    int copied = 0;
    while (copied < length) {
      const int step = IsLeadByte(text[copied]) && copied + 1 < length ? 2 : 1;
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
