// The input modules' share of the message pump and of start-up and end.
#include <SDL.h>

#include "platform/detail/input.h"
#include "platform/detail/screen_switch.h"
#include "platform/input_text.h"
#include "platform/log.h"

namespace platform::detail {
namespace {

bool IsAltEnter(const SDL_KeyboardEvent& key) {
  return key.keysym.scancode == SDL_SCANCODE_RETURN && (key.keysym.mod & KMOD_ALT) != 0;
}

void TakeKeyDown(const SDL_KeyboardEvent& key) {
  TakeKeyEvent(key);
  if (IsAltEnter(key) && WindowModeSwitchAllowed()) {
    if (key.repeat == 0) RequestWindowModeSwitch();
    return;
  }
  TakeTextKey(key);
}

}  // namespace

void StartInput() {
  // Joypad 1 reads as the window system reports it, focused or not; the
  // game itself pauses while its window is inactive.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) LogPrintf("joypads: %s", SDL_GetError());
  OpenFirstJoypad();
  SDL_StartTextInput();
  ReleaseAllKeys();
  ResetMouse();
  ClearTypedChars();
  ApplyCursorSetting();
}

void EndInput() {
  CloseJoypad();
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  ResetWindowModeSwitch();
}

void HandleInputEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      TakeKeyDown(event.key);
      break;
    case SDL_KEYUP:
      TakeKeyEvent(event.key);
      break;
    case SDL_TEXTINPUT:
      TakeTextInput(event.text);
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      TakeMouseEvent(event);
      break;
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
      TakeJoypadDeviceEvent(event.jdevice);
      break;
    case SDL_WINDOWEVENT:
      // Releases go to the window with the focus: whatever was held when the
      // focus left would otherwise stay held.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        ReleaseAllKeys();
        ReleaseMouseButtons();
      }
      break;
    default:
      break;
  }
}

}  // namespace platform::detail
