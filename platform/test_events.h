#pragma once
// Injection of raw SDL events, for the tests of the platform's input.
#include <SDL.h>

namespace platform::test {

// Queues the event as the window system would (the library must be started,
// or a dialog run).
void InjectEvent(const SDL_Event& event);

// The window that injected events name: a running dialog's, else the
// library's (0 when neither is open).
Uint32 InjectionWindowId();

}  // namespace platform::test
