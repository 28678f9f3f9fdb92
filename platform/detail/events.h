#pragma once
// The window's event queue, main thread only.
union SDL_Event;

namespace platform::detail {

// Takes every waiting event off SDL's queue and handles it.
void PumpEvents();

// Handles one event: the window's close and focus, then input.
void HandleEvent(const SDL_Event& event);

bool WindowClosed();
bool WindowActive();

// Back to the state of a fresh start: open, active.
void ResetWindowEvents();

}  // namespace platform::detail
