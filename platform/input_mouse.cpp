#include "platform/input_mouse.h"

#include <SDL.h>

#include <algorithm>

#include "platform/detail/back_buffer.h"
#include "platform/detail/input.h"
#include "platform/detail/lock.h"
#include "platform/detail/video.h"

namespace platform {
namespace detail {
namespace {

struct Mouse {
  int x = 0;
  int y = 0;
  int buttons = 0;
  bool cursor_shown = true;
};

Mouse& State() {
  static Mouse mouse;
  return mouse;
}

// The renderer's logical size makes SDL deliver the window's mouse events in
// screen pixels already; only the letterbox and the outside need clamping.
void MoveTo(int x, int y) {
  State().x = std::clamp(x, 0, kScreenWidth - 1);
  State().y = std::clamp(y, 0, kScreenHeight - 1);
}

int ButtonBit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return kMouseLeft;
    case SDL_BUTTON_RIGHT:
      return kMouseRight;
    case SDL_BUTTON_MIDDLE:
      return kMouseMiddle;
    default:
      return 0;
  }
}

// Only events addressed to the window are in screen pixels; one of no window
// (a pointer warp without mouse focus) holds raw window pixels.
bool OfTheWindow(Uint32 window_id) { return Window() != nullptr && window_id == SDL_GetWindowID(Window()); }

}  // namespace

void TakeMouseEvent(const SDL_Event& event) {
  Mouse& mouse = State();
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (OfTheWindow(event.motion.windowID)) MoveTo(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (OfTheWindow(event.button.windowID)) MoveTo(event.button.x, event.button.y);
      mouse.buttons |= ButtonBit(event.button.button);
      break;
    case SDL_MOUSEBUTTONUP:
      if (OfTheWindow(event.button.windowID)) MoveTo(event.button.x, event.button.y);
      mouse.buttons &= ~ButtonBit(event.button.button);
      break;
    default:
      break;
  }
}

void ReleaseMouseButtons() { State().buttons = 0; }

int ApplyCursorSetting() {
  if (!VideoOpen()) return 0;
  return SDL_ShowCursor(State().cursor_shown ? SDL_ENABLE : SDL_DISABLE) < 0 ? -1 : 0;
}

void ResetMouse() {
  Mouse& mouse = State();
  mouse.x = mouse.y = mouse.buttons = 0;
}

}  // namespace detail

int GetMousePosition(int* x, int* y) {
  detail::PlatformGuard guard(detail::PlatformLock());
  if (x != nullptr) *x = detail::State().x;
  if (y != nullptr) *y = detail::State().y;
  return 0;
}

int SetMousePosition(int x, int y) {
  detail::PlatformGuard guard(detail::PlatformLock());
  detail::MoveTo(x, y);
  SDL_Window* window = detail::Window();
  SDL_Renderer* renderer = window != nullptr ? SDL_GetRenderer(window) : nullptr;
  if (renderer != nullptr) {
    // Aim at the middle of the screen pixel, so that the window's pixel
    // maps back to the same screen pixel at any scale.
    int window_x = 0;
    int window_y = 0;
    SDL_RenderLogicalToWindow(renderer, static_cast<float>(detail::State().x) + 0.5f,
                              static_cast<float>(detail::State().y) + 0.5f, &window_x, &window_y);
    SDL_WarpMouseInWindow(window, window_x, window_y);
  }
  return 0;
}

int GetMouseButtons() {
  detail::PlatformGuard guard(detail::PlatformLock());
  return detail::State().buttons;
}

int SetCursorShown(int shown) {
  detail::PlatformGuard guard(detail::PlatformLock());
  detail::State().cursor_shown = shown != 0;
  return detail::ApplyCursorSetting();
}

}  // namespace platform
