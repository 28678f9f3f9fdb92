#pragma once
// Seams for the tests. They observe or drive the platform from outside and
// never change what the program does with what it observes.
#include <cstdint>
#include <string>
#include <vector>

namespace platform::test {

// The virtual clock: NowMs() reads it, and only the main thread's waits move
// it on (by exactly the time waited); a wait on another thread sleeps one
// millisecond of real time and leaves it alone. Showing frames never paces.
void UseVirtualClock(std::uint32_t start);
// The real clock, its readings shifted by offset (to reach the wrap-around).
void UseRealClock(std::uint32_t offset = 0);
void AdvanceVirtualClock(std::uint32_t ms);

// The next count StartLibrary calls fail as when no window can be made.
void FailLibraryStarts(int count);

// Events as the window system would send them (the library must be started,
// or a dialog run; they go to the running dialog's window while one runs).
void InjectWindowClose();
void InjectFocus(bool gained);

// While on, nothing is drawn into the draw target (graphs, text, shapes,
// movies); graphs, their locks and every other state behave as always.
// For long headless runs whose pixels nobody looks at.
void SkipDrawing(bool on);

// While on, the audio device stands still: sounds and songs that play stay
// where they are, and report playing, until stopped, however long the
// machine takes between starting a sound and looking at it.
void HoldSoundOutput(bool on);

// The back buffer, read back as RGB565.
std::uint16_t BackBufferPixel(int x, int y);
std::vector<std::uint16_t> BackBufferCopy();
// Called with the back buffer's pixels each time a frame is shown, on the
// showing thread, under the platform lock; null stops observing.
using FrameObserver = void (*)(const std::uint16_t* pixels);
void ObserveShownFrames(FrameObserver observer);
// Writes the back buffer as a 24-bit BMP file; false when it cannot.
bool DumpBackBuffer(const std::string& path);

// Captured log output, split into lines (captured whether or not the log is
// on); text written without a line end continues the current line.
void StartLogCapture();
std::vector<std::string> TakeCapturedLog();
void StopLogCapture();

// The next RandomInt calls return these values in order (each clamped to
// the call's 0..n), whatever their n; then the generator goes on where it
// stood. An empty list drops what is left of an earlier script.
void ScriptRandom(const std::vector<int>& values);
// How many scripted values are still waiting.
int ScriptedRandomLeft();

}  // namespace platform::test
