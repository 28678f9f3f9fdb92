#pragma once
// The tests' observer of shown frames.
#include <cstdint>

namespace platform::detail {

using FrameObserverFunction = void (*)(const std::uint16_t* pixels);

void SetFrameObserver(FrameObserverFunction observer);
// Hands the frame to the observer, if one is set (caller holds the lock).
void ObserveShownFrame(const std::uint16_t* pixels);

}  // namespace platform::detail
