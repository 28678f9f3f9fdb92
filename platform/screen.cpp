/*
 * Holds the back buffer and brings it to the window. A frame shown on the main thread is presented
 * at once; one from another thread is copied into a single pending slot, which ServiceMainThread()
 * empties on the main thread. The slot functions take no lock themselves, so their callers must
 * hold the platform lock.
 */
#include "platform/screen.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/clock.h"
#include "platform/detail/back_buffer.h"
#include "platform/detail/clock_state.h"
#include "platform/detail/events.h"
#include "platform/detail/frame_handover.h"
#include "platform/detail/frame_observer.h"
#include "platform/detail/lock.h"
#include "platform/detail/main_thread.h"
#include "platform/detail/video.h"

namespace platform {
namespace detail {
namespace {

constexpr int kRefreshMs = 16;  // 60 Hz, rounded down

std::vector<std::uint16_t>& Pixels() {
  static std::vector<std::uint16_t> pixels(kScreenWidth * kScreenHeight, 0);
  return pixels;
}

struct Handover {
  std::vector<std::uint16_t> frame;
  bool pending = false;
};

Handover& PendingFrame() {
  static Handover handover;
  return handover;
}

// Waits for the next refresh after the previous flip of the calling thread,
// as a flip synchronised to the display does. The test clock never waits.
void PaceToRefresh() {
  if (VirtualClockActive()) return;
  // Starts at the current time, so a thread's first flip waits about a full 16 ms. Later, 5 ms
  // since the last flip means sleeping 11, and 20 ms means no sleep.
  thread_local std::uint32_t last_flip = NowMs();
  const std::uint32_t elapsed = NowMs() - last_flip;
  if (elapsed < static_cast<std::uint32_t>(kRefreshMs)) Sleep(kRefreshMs - static_cast<int>(elapsed));
  last_flip = NowMs();
}

}  // namespace

std::uint16_t* BackBufferPixels() { return Pixels().data(); }

void HandOverFrame() {
  Handover& handover = PendingFrame();
  // A copy, so drawing may go on at once; a newer frame overwrites one not yet presented.
  handover.frame = Pixels();
  handover.pending = true;
}

void DropHandedOverFrame() { PendingFrame().pending = false; }

void ServiceMainThread() {
  if (!IsMainThread()) return;
  PlatformGuard guard(PlatformLock());
  Handover& handover = PendingFrame();
  if (handover.pending) {
    handover.pending = false;
    PresentPixels(handover.frame.data());
  }
  PumpEvents();
}

}  // namespace detail

int SetDrawTarget(int target) { return target == kBackBufferTarget ? 0 : -1; }

void ClearDrawScreen() {
  detail::PlatformGuard guard(detail::PlatformLock());
  std::fill(detail::Pixels().begin(), detail::Pixels().end(), std::uint16_t{0});
}

void ShowBackBuffer() {
  {
    detail::PlatformGuard guard(detail::PlatformLock());
    detail::ObserveShownFrame(detail::Pixels().data());
    if (detail::IsMainThread()) {
      // An older frame left pending would otherwise be presented over this one later.
      detail::DropHandedOverFrame();
      detail::PresentPixels(detail::Pixels().data());
    } else {
      detail::HandOverFrame();
    }
  }
  // Outside the lock's scope, so other threads can use the platform during the sleep.
  detail::PaceToRefresh();
}

}  // namespace platform
