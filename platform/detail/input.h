#pragma once
// The input modules' side of the message pump and of the library's start-up
// and end. Everything here runs on the main thread under the platform lock.
#include <SDL.h>

namespace platform::detail {

// Start-up: joypads, text input, the cursor setting; a fresh input state.
void StartInput();
void EndInput();

// Takes one window event into the input state.
void HandleInputEvent(const SDL_Event& event);

// Keyboard: the held scan codes.
void TakeKeyEvent(const SDL_KeyboardEvent& key);
bool ScancodeHeld(SDL_Scancode scancode);
void ReleaseAllKeys();

// Joypad 1: the first joystick present, followed through hot-plugging.
void OpenFirstJoypad();
void TakeJoypadDeviceEvent(const SDL_JoyDeviceEvent& device);
void CloseJoypad();

// Mouse: position in screen pixels, buttons, cursor.
void TakeMouseEvent(const SDL_Event& event);
void ReleaseMouseButtons();
int ApplyCursorSetting();  // 0, or -1 when the window system refused
void ResetMouse();

// Typed characters: control codes from key presses, text from text input.
void TakeTextKey(const SDL_KeyboardEvent& key);
void TakeTextInput(const SDL_TextInputEvent& text);

}  // namespace platform::detail
