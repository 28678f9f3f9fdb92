/*
 * Keeps one observer in an atomic pointer; showing a frame loads it once, so the null test and the
 * call see the same value.
 */
#include "platform/detail/frame_observer.h"

#include <atomic>

namespace platform::detail {
namespace {

std::atomic<FrameObserverFunction> g_observer{nullptr};

}  // namespace

void SetFrameObserver(FrameObserverFunction observer) { g_observer.store(observer); }

void ObserveShownFrame(const std::uint16_t* pixels) {
  const FrameObserverFunction observer = g_observer.load();
  if (observer != nullptr) observer(pixels);
}

}  // namespace platform::detail
