/*
 * Gives the tests a way to drive and observe the platform. Clock, frame-observer and log calls
 * pass straight to the detail layer; window events go through SDL's own queue, addressed to the
 * window InjectionWindowId picks; the drawing and sound switches and the back-buffer reads take
 * the platform lock first.
 */
#include "platform/test_seams.h"

#include <SDL.h>

#include <cstdio>

#include "platform/detail/audio_device.h"
#include "platform/detail/back_buffer.h"
#include "platform/detail/blit.h"
#include "platform/detail/clock_state.h"
#include "platform/detail/dialog_window.h"
#include "platform/detail/frame_observer.h"
#include "platform/detail/lock.h"
#include "platform/detail/log_capture.h"
#include "platform/detail/video.h"
#include "platform/test_events.h"

namespace platform::test {

void UseVirtualClock(std::uint32_t start) { detail::UseVirtualClock(start); }
void UseRealClock(std::uint32_t offset) { detail::UseRealClock(offset); }
void AdvanceVirtualClock(std::uint32_t ms) { detail::AdvanceVirtualClock(ms); }

void InjectEvent(const SDL_Event& event) {
  // SDL_PushEvent wants a non-const event, and it copies the event into the queue, so a local copy
  // is enough.
  SDL_Event copy = event;
  SDL_PushEvent(&copy);
}

Uint32 InjectionWindowId() {
  // A running dialog comes first, so that injected events reach it and not the library's window.
  const detail::Dialog* dialog = detail::RunningDialog();
  if (dialog != nullptr) return SDL_GetWindowID(dialog->window);
  return detail::Window() != nullptr ? SDL_GetWindowID(detail::Window()) : 0;
}

void InjectWindowClose() {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  event.window.windowID = InjectionWindowId();
  InjectEvent(event);
}

void InjectFocus(bool gained) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  event.window.windowID = InjectionWindowId();
  InjectEvent(event);
}

void SkipDrawing(bool on) {
  detail::PlatformGuard guard(detail::PlatformLock());
  detail::g_skip_drawing = on;
}

void HoldSoundOutput(bool on) {
  detail::PlatformGuard guard(detail::PlatformLock());
  detail::HoldAudioOutput(on);
}

std::uint16_t BackBufferPixel(int x, int y) {
  // Outside the screen the answer is 0, which is also what a black pixel reads as. Inside, rows
  // follow one another: pixel (3, 2) is at index 2 * kScreenWidth + 3.
  if (x < 0 || y < 0 || x >= detail::kScreenWidth || y >= detail::kScreenHeight) return 0;
  detail::PlatformGuard guard(detail::PlatformLock());
  return detail::BackBufferPixels()[y * detail::kScreenWidth + x];
}

std::vector<std::uint16_t> BackBufferCopy() {
  detail::PlatformGuard guard(detail::PlatformLock());
  const std::uint16_t* pixels = detail::BackBufferPixels();
  return std::vector<std::uint16_t>(pixels, pixels + detail::kScreenWidth * detail::kScreenHeight);
}

bool DumpBackBuffer(const std::string& path) {
  const std::vector<std::uint16_t> pixels = BackBufferCopy();
  // The surface borrows the memory of pixels instead of copying it, so the vector must outlive it.
  // A row takes two bytes per pixel, hence the pitch of kScreenWidth * 2.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint16_t*>(pixels.data()), detail::kScreenWidth, detail::kScreenHeight, 16,
      detail::kScreenWidth * 2, SDL_PIXELFORMAT_RGB565);
  if (surface == nullptr) return false;
  // The converted surface has pixels of its own, which is why the first one can be freed before
  // the result is checked.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_BGR24, 0);
  SDL_FreeSurface(surface);
  if (rgb == nullptr) return false;
  const bool saved = SDL_SaveBMP(rgb, path.c_str()) == 0;
  SDL_FreeSurface(rgb);
  return saved;
}

void ObserveShownFrames(FrameObserver observer) { detail::SetFrameObserver(observer); }

void StartLogCapture() { detail::StartLogCapture(); }
std::vector<std::string> TakeCapturedLog() { return detail::TakeCapturedLog(); }
void StopLogCapture() { detail::StopLogCapture(); }

}  // namespace platform::test
