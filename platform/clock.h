#pragma once
// The millisecond clock and waits.
#include <cstdint>

namespace platform {

// Milliseconds since an arbitrary start, wrapping around at 2^32 like the
// multimedia timer of the original platform.
std::uint32_t NowMs();

// Waits about ms milliseconds (negative or zero returns at once).
void WaitMs(int ms);

// Suspends the calling thread for ms milliseconds.
void Sleep(int ms);

}  // namespace platform
