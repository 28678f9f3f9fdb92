#pragma once
// Injection of raw SDL events, for the tests of the platform's input.
#include <SDL.h>

namespace platform::test {

// Queues the event as the window system would (the library must be started).
void InjectEvent(const SDL_Event& event);

}  // namespace platform::test
