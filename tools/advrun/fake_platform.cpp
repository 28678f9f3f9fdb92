// Recording fakes of the platform calls of the story scenes: the message
// pump and held keys as the options script them, random numbers, movies
// that play a set number of frames, the log; the test trace stays off.
#include <cstdarg>
#include <cstdio>

#include "game/battle/battle_state.h"
#include "platform/clock.h"
#include "platform/draw_state.h"
#include "platform/input_keyboard.h"
#include "platform/input_pad.h"
#include "platform/input_text.h"
#include "platform/keys.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/movie.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/test_trace.h"
#include "tools/advrun/fake_world.h"

using advrun::Record;
using advrun::RecordWithResult;
using advrun::World;

namespace {

// The choices add up: a frame counts if a parity flag or a range covers it. Both ends of a range
// belong to it, so 5-8 holds Return in frames 5, 6, 7 and 8, and a range whose end is below its
// start matches nothing.
bool ReturnHeld(int frame) {
  const advrun::Options& o = World.options;
  if (o.keysAll || (o.keysOdd && frame % 2 != 0) || (o.keysEven && frame % 2 == 0)) return true;
  for (const auto& [first, last] : o.keyFrames) {
    if (frame >= first && frame <= last) return true;
  }
  return false;
}

// Null stands for a movie that was never opened or has been deleted. The pointer stays good until
// that movie is erased from the map.
advrun::FakeMovie* FindMovie(int movie) {
  const auto found = World.movies.find(movie);
  return found == World.movies.end() ? nullptr : &found->second;
}

}  // namespace

namespace platform {

int ProcessMessages() {
  // Tested before the cap, so when both fall due in the same frame the scene counts as closed and
  // capReached stays false.
  if (World.options.close >= 0 && FrameCount >= World.options.close) return -1;
  if (FrameCount >= World.options.max) {
    World.capReached = true;
    return -1;
  }
  return 0;
}

// Returns at once: the fakes measure time in FrameCount alone, so a run does not depend on the
// clock.
void WaitMs(int) {}

int SetDrawTarget(int target) { return target == kBackBufferTarget ? 0 : -1; }

void ShowBackBuffer() { Record("ShowBackBuffer"); }

void SetDrawBrightness(int, int, int) {}

void ClearTypedChars() {}

int CheckKeyHeld(int key_code) {
  // Esc stays down from its frame onwards, whereas Return follows ReturnHeld frame by frame.
  if (key_code == kKeyEscape) return World.options.esc >= 0 && FrameCount >= World.options.esc ? 1 : 0;
  if (key_code == kKeyReturn) return ReturnHeld(FrameCount) ? 1 : 0;
  return 0;
}

int GetPadState() { return 0; }

int RandomInt(int n) {
  if (n <= 0) return 0;
  // The result can be n itself. With random 5, RandomInt(3) gives 3 and RandomInt(10) gives 5.
  return World.options.random < n ? World.options.random : n;
}

int OpenMovie(const char* path) {
  int movie = -1;
  if (!advrun::IsAbsent(path)) {
    // Handles count up from 1 and are not reused within a PlayScripts run, so a deleted movie's
    // handle stays unknown instead of reaching a later movie.
    movie = World.nextMovie++;
    World.movies[movie] = advrun::FakeMovie{};
  }
  return RecordWithResult(movie, "OpenMovie", path);
}

int StartMovie(int movie) {
  Record("StartMovie", movie);
  advrun::FakeMovie* m = FindMovie(movie);
  if (m == nullptr) return -1;
  m->started = true;
  // Starting a stopped movie plays it again for its full length, counted from this frame.
  m->stopped = false;
  m->start = FrameCount;
  return 0;
}

int StopMovie(int movie) {
  Record("StopMovie", movie);
  advrun::FakeMovie* m = FindMovie(movie);
  if (m == nullptr) return -1;
  m->stopped = true;
  return 0;
}

// Gives -1 for an unknown movie, 1 while it plays and 0 before its start, after a stop or past its
// end. With movie 20, one started at frame 10 plays through frame 29.
int MoviePlaying(int movie) {
  const advrun::FakeMovie* m = FindMovie(movie);
  if (m == nullptr) return -1;
  return m->started && !m->stopped && FrameCount < static_cast<long long>(m->start) + World.options.movie ? 1 : 0;
}

int DrawMovieStretched(int x1, int y1, int x2, int y2, int movie) {
  Record("DrawMovieStretched", x1, y1, x2, y2, movie);
  return FindMovie(movie) != nullptr ? 0 : -1;
}

int DeleteMovie(int movie) {
  Record("DeleteMovie", movie);
  // erase returns how many entries it removed, so deleting the same movie twice gives -1 the
  // second time.
  return World.movies.erase(movie) != 0 ? 0 : -1;
}

int LogPrintf(const char* format, ...) {
  char line[4096];
  va_list args;
  va_start(args, format);
  // vsnprintf cuts a longer message to 4095 characters and still ends it with a zero.
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  Record("LogPrintf", static_cast<const char*>(line));
  return 0;
}

namespace test {

bool Tracing() { return false; }

void Trace(const char*, ...) {}

}  // namespace test

}  // namespace platform
