#pragma once
// Frames shown by a thread other than the main thread wait here until the
// main thread presents them.

namespace platform::detail {

// Copies the back buffer as the next frame to present (caller holds the lock).
void HandOverFrame();

// On the main thread: presents a handed-over frame, if any, and pumps the
// window's events, so that a close is seen while the main thread is busy.
// Creating graphs and sounds calls this. Does nothing on other threads.
void ServiceMainThread();

// Forgets a handed-over frame (the main thread presented a newer one).
void DropHandedOverFrame();

}  // namespace platform::detail
