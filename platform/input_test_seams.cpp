/*
 * Builds SDL events field by field and hands them to InjectEvent, so that input can be driven
 * without a device. Each event starts zeroed and carries the window id from InjectionWindowId.
 * InjectNamedKey resolves a name to a scancode and continues through InjectKey, whereas
 * ResizeWindow acts on the window itself under the platform lock.
 */
#include "platform/input_test_seams.h"
#include "platform/input_named_keys.h"

#include <cstring>

#include "platform/detail/lock.h"
#include "platform/detail/video.h"
#include "platform/test_events.h"

namespace platform::test {
void InjectKey(SDL_Scancode scancode, bool down, Uint16 modifiers, bool repeat) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = InjectionWindowId();
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.scancode = scancode;
  // The key symbol is looked up from the scancode in SDL's current layout, so the two fields
  // describe the same key.
  event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
  event.key.keysym.mod = modifiers;
  InjectEvent(event);
}

bool InjectNamedKey(const char* name, bool down) {
  const SDL_Scancode scancode = SDL_GetScancodeFromName(name);
  if (scancode == SDL_SCANCODE_UNKNOWN) return false;
  InjectKey(scancode, down);
  return true;
}

void InjectText(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  event.text.windowID = InjectionWindowId();
  // Copying one byte less than the array holds leaves the last byte zero from the initialisation,
  // which ends the text even when the input is cut.
  std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
  InjectEvent(event);
}

void InjectMouseMotion(int window_x, int window_y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = InjectionWindowId();
  event.motion.x = window_x;
  event.motion.y = window_y;
  InjectEvent(event);
}

void InjectMouseButton(Uint8 button, bool down, int window_x, int window_y) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.windowID = InjectionWindowId();
  event.button.button = button;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = window_x;
  event.button.y = window_y;
  InjectEvent(event);
}

void ResizeWindow(int width, int height) {
  detail::PlatformGuard guard(detail::PlatformLock());
  if (detail::Window() != nullptr) SDL_SetWindowSize(detail::Window(), width, height);
}

}  // namespace platform::test
