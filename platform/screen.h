#pragma once
// The draw screen: the back buffer the game draws into and shows.

namespace platform {

// The draw target of the back buffer.
constexpr int kBackBufferTarget = -2;

// Selects the draw target; only the back buffer (-2) exists. Returns 0, or
// -1 for any other target.
int SetDrawTarget(int target);

// Fills the draw target with black.
void ClearDrawScreen();

// Shows the back buffer in the window (its content stays), paced to a 60 Hz
// refresh. On a thread other than the main thread the frame is handed over
// and appears with the main thread's next platform call.
void ShowBackBuffer();

}  // namespace platform
