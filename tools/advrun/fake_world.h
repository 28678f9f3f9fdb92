#pragma once
// What the runner's fakes share: the options of the run, the served script,
// the fake slot tables and the call recorder.
#include <cstdio>
#include <map>
#include <string>

#include "tools/advrun/advrun.h"

namespace advrun {

struct FakeSound {
  bool used = false;
  bool playing = false;
  bool looped = false;
  int start = 0;  // FrameCount when it was played
};

struct FakeMovie {
  bool started = false;
  bool stopped = false;
  int start = 0;
};

constexpr int kFakeImageSlots = 384;
constexpr int kFakeSoundSlots = 128;

struct FakeWorld {
  Options options;
  std::FILE* out = nullptr;
  const Script* script = nullptr;  // what LoadGArc serves
  bool images[kFakeImageSlots] = {};
  FakeSound sounds[kFakeSoundSlots] = {};
  std::map<int, FakeMovie> movies;
  int nextMovie = 1;
  int screenSwitch = 1;
  bool capReached = false;  // the pump answered -1 because of options.max
};

extern FakeWorld World;

// Whether loads and opens of name fail.
bool IsAbsent(const char* name);

// Writes "<FrameCount> <function>" and the values, each after a blank:
// numbers in decimal, Shift-JIS strings in UTF-8. Nothing without output.
void RecordStart(const char* function);
void RecordValue(int value);
void RecordValue(const char* text);
void RecordResult(int result);  // " -> <result>"
void RecordEnd();

template <typename... Values>
void Record(const char* function, Values... values) {
  if (World.out == nullptr) return;
  RecordStart(function);
  (RecordValue(values), ...);
  RecordEnd();
}

template <typename... Values>
int RecordWithResult(int result, const char* function, Values... values) {
  if (World.out == nullptr) return result;
  RecordStart(function);
  (RecordValue(values), ...);
  RecordResult(result);
  RecordEnd();
  return result;
}

}  // namespace advrun
