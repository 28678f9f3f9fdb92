#pragma once
// Start-up and shut-down of the library, and the settings made before it
// starts.
#include <cstdint>

namespace platform {

// 1: a 640 x 480 window, 0: full screen (the 640 x 480 picture scaled to the
// desktop and letterboxed). Before start-up it sets the mode the window opens
// in, afterwards it switches the open window. Returns 0, or -1 when the
// switch failed.
int ChangeWindowMode(int windowed);

// 1 while the window is (or will open) in window mode, 0 in full screen.
int GetWindowMode();

// The window title, as Shift-JIS text.
void SetWindowTitle(const char* sjis_title);

// The window icon: width x height pixels of 0xAARRGGBB, copied.
void SetWindowIcon(const std::uint32_t* argb, int width, int height);

// Settings that only meant something to the original library's drawing on
// its operating system: accepted and ignored, since this platform always
// draws in software into system memory and lets any thread draw.
void SetUseDirect3D(bool on);
void SetGraphsInSystemMemory(bool on);
void SetSurfacesWith3DCapability(bool on);
void SetMultiThreadedDrawing(bool on);

// Starts the library: the window, the back buffer, the sound device.
// Returns 0, or -1 when the window cannot be made.
int StartLibrary();

// Ends the library; every graph, sound and font is gone afterwards.
void EndLibrary();

// 1 between a successful start-up and the end.
int LibraryStarted();

}  // namespace platform
