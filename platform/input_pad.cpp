/*
 * Builds one word of pad bits by OR-ing the held keys with the state of a single open joystick.
 * The keyboard half reads flags through ScancodeHeld, while the joystick half asks SDL for axes,
 * hat and buttons on each call. Both halves share g_joypad's convention that null means no
 * joystick, and the device events open, close and replace it.
 */
#include "platform/input_pad.h"

#include <SDL.h>

#include "platform/detail/input.h"
#include "platform/detail/lock.h"

namespace platform {
namespace detail {
namespace {

SDL_Joystick* g_joypad = nullptr;

// A stick counts as pushed from half its travel on.
constexpr int kStickThreshold = 16384;

struct PadKey {
  SDL_Scancode scancode;
  int bit;
};

constexpr PadKey kPadKeys[] = {
    {SDL_SCANCODE_DOWN, kPadDown},   {SDL_SCANCODE_KP_2, kPadDown},
    {SDL_SCANCODE_LEFT, kPadLeft},   {SDL_SCANCODE_KP_4, kPadLeft},
    {SDL_SCANCODE_RIGHT, kPadRight}, {SDL_SCANCODE_KP_6, kPadRight},
    {SDL_SCANCODE_UP, kPadUp},       {SDL_SCANCODE_KP_8, kPadUp},
    {SDL_SCANCODE_Z, 0x10},          {SDL_SCANCODE_X, 0x20},
    {SDL_SCANCODE_C, 0x40},          {SDL_SCANCODE_A, 0x80},
    {SDL_SCANCODE_S, 0x100},         {SDL_SCANCODE_D, 0x200},
    {SDL_SCANCODE_Q, 0x400},         {SDL_SCANCODE_W, 0x800},
    {SDL_SCANCODE_ESCAPE, 0x1000},   {SDL_SCANCODE_SPACE, 0x2000},
};

int KeyboardBits() {
  int bits = 0;
  for (const PadKey& key : kPadKeys) {
    if (ScancodeHeld(key.scancode)) bits |= key.bit;
  }
  return bits;
}

int JoypadBits() {
  if (g_joypad == nullptr) return 0;
  int bits = 0;
  if (SDL_JoystickNumAxes(g_joypad) >= 2) {
    const int x = SDL_JoystickGetAxis(g_joypad, 0);
    const int y = SDL_JoystickGetAxis(g_joypad, 1);
    if (y >= kStickThreshold) bits |= kPadDown;
    // Each axis sets at most one of its two bits and neither from -16383 to 16383; a diagonal sets
    // one bit from each axis.
    if (x <= -kStickThreshold) bits |= kPadLeft;
    if (x >= kStickThreshold) bits |= kPadRight;
    if (y <= -kStickThreshold) bits |= kPadUp;
  }
  if (SDL_JoystickNumHats(g_joypad) >= 1) {
    const Uint8 hat = SDL_JoystickGetHat(g_joypad, 0);
    if ((hat & SDL_HAT_DOWN) != 0) bits |= kPadDown;
    if ((hat & SDL_HAT_LEFT) != 0) bits |= kPadLeft;
    if ((hat & SDL_HAT_RIGHT) != 0) bits |= kPadRight;
    if ((hat & SDL_HAT_UP) != 0) bits |= kPadUp;
  }
  const int buttons = SDL_JoystickNumButtons(g_joypad);
  // The index counts from zero, so n = 0 gives 0x10 and n = 10 gives 0x4000. Stopping at 24
  // buttons keeps the highest bit at 0x10 << 23 = 0x8000000, inside an int.
  for (int n = 0; n < buttons && n < kPadButtonCount; ++n) {
    if (SDL_JoystickGetButton(g_joypad, n) != 0) bits |= kPadButton1 << n;
  }
  return bits;
}

}  // namespace

void OpenFirstJoypad() {
  if (g_joypad != nullptr) return;
  const int count = SDL_NumJoysticks();
  // A joystick that fails to open leaves the pointer null, so the loop goes on to the next index.
  for (int index = 0; index < count && g_joypad == nullptr; ++index) g_joypad = SDL_JoystickOpen(index);
}

void TakeJoypadDeviceEvent(const SDL_JoyDeviceEvent& device) {
  if (device.type == SDL_JOYDEVICEADDED) {
    // SDL puts a device index in which for an added device, but an instance id for a removed one,
    // hence the different use below.
    if (g_joypad == nullptr) g_joypad = SDL_JoystickOpen(device.which);
    return;
  }
  if (device.type == SDL_JOYDEVICEREMOVED && g_joypad != nullptr &&
      SDL_JoystickInstanceID(g_joypad) == device.which) {
    // Closing also nulls the pointer, without which OpenFirstJoypad would return at once; another
    // joystick still plugged in can then take over.
    CloseJoypad();
    OpenFirstJoypad();
  }
}

void CloseJoypad() {
  if (g_joypad != nullptr) SDL_JoystickClose(g_joypad);
  g_joypad = nullptr;
}

}  // namespace detail

int GetPadState() {
  detail::PlatformGuard guard(detail::PlatformLock());
  return detail::KeyboardBits() | detail::JoypadBits();
}

}  // namespace platform
