/*
 * Drains SDL's queue on the main thread and turns window events into a closed and an active flag,
 * which are atomic so that other threads can read them without the lock. HandleEvent also passes
 * each event on to the input side. On the main thread ProcessMessages runs scripted input, pumps,
 * waits while the window is inactive, then performs a requested mode switch; on another thread it
 * just reads the closed flag.
 */
#include "platform/messages.h"

#include <SDL.h>

#include <atomic>

#include "platform/detail/events.h"
#include "platform/detail/input.h"
#include "platform/detail/lock.h"
#include "platform/detail/main_thread.h"
#include "platform/detail/scripted_input.h"
#include "platform/detail/screen_switch.h"
#include "platform/detail/video.h"

namespace platform {
namespace detail {
namespace {

std::atomic<bool> g_closed{false};
std::atomic<bool> g_active{true};
std::atomic<bool> g_keep_running{false};

constexpr int kInactivePollMs = 50;

}  // namespace

void HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      g_closed.store(true);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) g_closed.store(true);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) g_active.store(false);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) g_active.store(true);
      break;
    default:
      break;
  }
  HandleInputEvent(event);
}

void PumpEvents() {
  if (!IsMainThread() || !VideoOpen()) return;
  PlatformGuard guard(PlatformLock());
  // Peeping takes every queued event in one go; polling would stop early at
  // the marker SDL leaves in the queue after a wait woken by another thread.
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) HandleEvent(event);
}

bool WindowClosed() { return g_closed.load(); }

bool WindowActive() { return g_active.load(); }

void ResetWindowEvents() {
  // Nothing else clears this flag, so without the reset a close from an earlier run would make
  // ProcessMessages return -1 right after a restart.
  g_closed.store(false);
  g_active.store(true);
}

}  // namespace detail

int ProcessMessages() {
  if (detail::IsMainThread()) {
    detail::RunScriptedInput();
    detail::PumpEvents();
    // The wait below lasts at most 50 ms a round, so a keep-running switch made by another thread
    // is noticed even when no event arrives.
    while (!detail::WindowActive() && !detail::g_keep_running.load() && !detail::WindowClosed() &&
           detail::VideoOpen()) {
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, detail::kInactivePollMs) != 0) {
        // The lock is taken once an event is in hand, not around the wait, so this loop does not
        // hold it while it sleeps.
        detail::PlatformGuard guard(detail::PlatformLock());
        detail::HandleEvent(event);
      }
    }
    detail::RunRequestedWindowModeSwitch();
  }
  return detail::WindowClosed() ? -1 : 0;
}

void SetKeepRunningWhileInactive(bool on) { detail::g_keep_running.store(on); }

}  // namespace platform
