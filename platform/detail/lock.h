#pragma once
// The one lock that guards the platform's shared state. It is recursive
// because public operations call each other (creating a graph may present a
// frame that another thread handed over, which reads the window state).
#include <mutex>

namespace platform::detail {

std::recursive_mutex& PlatformLock();

using PlatformGuard = std::lock_guard<std::recursive_mutex>;

}  // namespace platform::detail
