#pragma once
// Key events by key name, for the tests and the battle autopilot, without
// the window system's types (the library must be started; the next message
// pump takes them).

namespace platform::test {

// Queues a key press (down) or release of the key named as the window
// system names keys ("Up", "Space", "F4", "Return", "A"). Returns false,
// queueing nothing, for a name that names no key.
bool InjectNamedKey(const char* name, bool down);

}  // namespace platform::test
