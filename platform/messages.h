#pragma once
// The message pump.

namespace platform {

// Handles the window's waiting events. Returns 0 while the program may go
// on and -1 once the window was closed, on that call and every later one, on
// every thread. Only the main thread takes events; another thread only
// reads the result. While the window is inactive and the program is not to
// keep running then, the main thread's call waits until the window is
// active again or closed.
int ProcessMessages();

// Whether the program keeps running while its window is inactive (off by default).
void SetKeepRunningWhileInactive(bool on);

}  // namespace platform
