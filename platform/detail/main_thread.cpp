#include "platform/detail/main_thread.h"

#include <atomic>
#include <thread>

namespace platform::detail {
namespace {

std::atomic<std::thread::id>& MainThreadId() {
  static std::atomic<std::thread::id> id{std::this_thread::get_id()};
  return id;
}

// Captures the id during static initialisation, which runs on the main thread.
[[maybe_unused]] const bool kCaptured = (MainThreadId(), true);

}  // namespace

bool IsMainThread() { return MainThreadId().load() == std::this_thread::get_id(); }

void MarkMainThread() { MainThreadId().store(std::this_thread::get_id()); }

}  // namespace platform::detail
