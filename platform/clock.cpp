/*
 * Gives the time and the waits from either of two sources: the steady system clock plus an offset,
 * or a virtual counter that moves only when it is set or advanced. One atomic flag chooses between
 * them for both NowMs and the waits, so any thread may ask for the time.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/detail/clock_state.h"
#include "platform/detail/main_thread.h"

namespace platform {
namespace detail {
namespace {

std::atomic<bool> g_virtual{false};
std::atomic<std::uint32_t> g_virtual_now{0};
std::atomic<std::uint32_t> g_real_offset{0};

std::uint32_t RealMs() {
  using namespace std::chrono;
  // Fixed at the first call, and not moved by UseRealClock: 5000 ms after it, an offset of 1000
  // gives 6000.
  static const steady_clock::time_point start = steady_clock::now();
  const auto elapsed = duration_cast<milliseconds>(steady_clock::now() - start).count();
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(elapsed)) + g_real_offset.load();
}

}  // namespace

bool VirtualClockActive() { return g_virtual.load(); }

void UseVirtualClock(std::uint32_t start) {
  // The start value is stored before the flag, so a thread that sees the virtual clock active does
  // not read the older count.
  g_virtual_now.store(start);
  g_virtual.store(true);
}

void UseRealClock(std::uint32_t offset) {
  g_real_offset.store(offset);
  g_virtual.store(false);
}

void AdvanceVirtualClock(std::uint32_t ms) { g_virtual_now.fetch_add(ms); }

}  // namespace detail

std::uint32_t NowMs() {
  return detail::VirtualClockActive() ? detail::g_virtual_now.load() : detail::RealMs();
}

namespace {

void Suspend(int ms) {
  if (ms <= 0) return;
  if (!detail::VirtualClockActive()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  } else if (detail::IsMainThread()) {
    // The main thread's wait returns at once; the counter just jumps ahead by ms.
    detail::AdvanceVirtualClock(static_cast<std::uint32_t>(ms));
  } else {
    // Only the main thread drives the virtual clock; another thread still
    // yields real time so that it cannot starve the main thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace

void WaitMs(int ms) { Suspend(ms); }

void Sleep(int ms) { Suspend(ms); }

}  // namespace platform
