#include "platform/input_text.h"

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/detail/input.h"
#include "platform/detail/lock.h"
#include "platform/sjis_text.h"

namespace platform {
namespace detail {
namespace {

// A ring of kTypedCapacity bytes.
struct TypedRing {
  std::array<unsigned char, kTypedCapacity> bytes{};
  std::size_t head = 0;
  std::size_t count = 0;
};

TypedRing& Ring() {
  static TypedRing ring;
  return ring;
}

// Stores one character of length bytes, or nothing when it does not fit.
void Push(const unsigned char* character, std::size_t length) {
  TypedRing& ring = Ring();
  if (ring.count + length > ring.bytes.size()) return;
  for (std::size_t i = 0; i < length; ++i) {
    ring.bytes[(ring.head + ring.count) % ring.bytes.size()] = character[i];
    ++ring.count;
  }
}

bool IsLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

int ControlCode(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_BACKSPACE:
      return kTypedBackspace;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return kTypedEnter;
    case SDL_SCANCODE_DELETE:
      return kTypedDelete;
    case SDL_SCANCODE_ESCAPE:
      return kTypedEscape;
    case SDL_SCANCODE_RIGHT:
      return kTypedRight;
    case SDL_SCANCODE_LEFT:
      return kTypedLeft;
    case SDL_SCANCODE_UP:
      return kTypedUp;
    case SDL_SCANCODE_DOWN:
      return kTypedDown;
    default:
      return 0;
  }
}

}  // namespace

void TakeTextKey(const SDL_KeyboardEvent& key) {
  if (key.type != SDL_KEYDOWN) return;
  const int code = ControlCode(key.keysym.scancode);
  if (code == 0) return;
  const unsigned char byte = static_cast<unsigned char>(code);
  Push(&byte, 1);
}

void TakeTextInput(const SDL_TextInputEvent& text) {
  // The event's text is zero-terminated within its fixed array; the copy
  // makes sure of it even for a damaged event.
  const std::string utf8(text.text, strnlen(text.text, sizeof(text.text)));
  const std::string sjis = Utf8ToSjis(utf8.c_str());
  const auto* bytes = reinterpret_cast<const unsigned char*>(sjis.data());
  std::size_t i = 0;
  while (i < sjis.size()) {
    const std::size_t length = IsLeadByte(bytes[i]) && i + 1 < sjis.size() ? 2 : 1;
    // Control characters never come as text; the editing keys have their codes.
    if (length == 2 || (bytes[i] >= 0x20 && bytes[i] != 0x7F)) Push(bytes + i, length);
    i += length;
  }
}

}  // namespace detail

int TakeTypedChar() {
  detail::PlatformGuard guard(detail::PlatformLock());
  detail::TypedRing& ring = detail::Ring();
  if (ring.count == 0) return 0;
  const unsigned char byte = ring.bytes[ring.head];
  ring.head = (ring.head + 1) % ring.bytes.size();
  --ring.count;
  return byte;
}

void ClearTypedChars() {
  detail::PlatformGuard guard(detail::PlatformLock());
  detail::Ring().head = 0;
  detail::Ring().count = 0;
}

}  // namespace platform
