/*
 * Keeps one held flag per SDL scancode, written from key events and read by queries. TakeKeyEvent
 * sets or clears a flag, and CheckKeyHeld goes from the caller's key code through the mapping
 * table to ScancodeHeld. The functions in detail take no lock themselves; CheckKeyHeld takes the
 * platform lock before it reads.
 */
#include "platform/input_keyboard.h"

#include <SDL.h>

#include <array>

#include "platform/detail/input.h"
#include "platform/detail/lock.h"
#include "platform/keys.h"

namespace platform {
namespace detail {
namespace {

std::array<bool, SDL_NUM_SCANCODES>& Held() {
  static std::array<bool, SDL_NUM_SCANCODES> held{};
  return held;
}

struct KeyMapping {
  int code;
  SDL_Scancode scancode;
};

// Print Screen arrives as SysRq while Alt is held; both are the one key.
constexpr KeyMapping kMappings[] = {
    {kKeyEscape, SDL_SCANCODE_ESCAPE},        {kKeyTab, SDL_SCANCODE_TAB},
    {kKeyReturn, SDL_SCANCODE_RETURN},        {kKeyLeftControl, SDL_SCANCODE_LCTRL},
    {kKeyC, SDL_SCANCODE_C},                  {kKeyF3, SDL_SCANCODE_F3},
    {kKeyF4, SDL_SCANCODE_F4},                {kKeyF6, SDL_SCANCODE_F6},
    {kKeyF7, SDL_SCANCODE_F7},                {kKeyF8, SDL_SCANCODE_F8},
    {kKeyF9, SDL_SCANCODE_F9},                {kKeyRightControl, SDL_SCANCODE_RCTRL},
    {kKeySysRq, SDL_SCANCODE_PRINTSCREEN},    {kKeySysRq, SDL_SCANCODE_SYSREQ},
};

}  // namespace

void TakeKeyEvent(const SDL_KeyboardEvent& key) {
  const int scancode = key.keysym.scancode;
  // The scancode indexes the array directly, so unknown (0) and values from SDL_NUM_SCANCODES up
  // are dropped before the write.
  if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= SDL_NUM_SCANCODES) return;
  Held()[static_cast<std::size_t>(scancode)] = key.type == SDL_KEYDOWN;
}

bool ScancodeHeld(SDL_Scancode scancode) {
  return scancode > SDL_SCANCODE_UNKNOWN && scancode < SDL_NUM_SCANCODES &&
         Held()[static_cast<std::size_t>(scancode)];
}

void ReleaseAllKeys() { Held().fill(false); }

}  // namespace detail

int CheckKeyHeld(int key_code) {
  detail::PlatformGuard guard(detail::PlatformLock());
  for (const detail::KeyMapping& mapping : detail::kMappings) {
    // A matching row that is not held does not end the search, because a code may have two rows:
    // kKeySysRq gives 1 when either of its scancodes is down.
    if (mapping.code == key_code && detail::ScancodeHeld(mapping.scancode)) return 1;
  }
  return 0;
}

}  // namespace platform
