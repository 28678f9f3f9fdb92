#pragma once
// The story-script runner: plays scripts through the story-script engine
// over recording fakes of the media layer and the platform, and prints each
// call of note as "<FrameCount> <function> <arguments>[ -> <result>]".
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace advrun {

struct Options {
  // Frames in which Return is held: listed ranges, or every odd, even or
  // any frame.
  std::vector<std::pair<int, int>> keyFrames;
  bool keysOdd = false;
  bool keysEven = false;
  bool keysAll = false;
  int esc = -1;         // Esc held once FrameCount >= esc; -1 never
  int close = -1;       // the pump answers -1 once FrameCount >= close; -1 never
  int max = 100000;     // the same as a cap on a scene's frames
  int random = 0;       // RandomInt(n) = min(random, n)
  int voice = 30;       // frames a sound played once plays
  int movie = 20;       // frames a started movie plays
  std::vector<std::string> absent;  // names whose loads and opens fail
};

struct Script {
  std::string name;   // the member name the scene asks for
  std::string bytes;
  bool present = true;  // false: a missing member
};

// Reads the options from args (without the program name) and leaves the
// file arguments in files. Returns false, with the reason in error, for an
// unknown option or a malformed value.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::vector<std::string>& files,
                  std::string& error);

// Puts the engine back to its program-start state, then plays each script
// as a scene (FrameCount 0 before each), writing the calls and a summary
// line per scene to out (nothing when out is null). Returns 0, or 3 when
// the frame cap ended a scene.
int PlayScripts(const Options& options, const std::vector<Script>& scripts, std::FILE* out);

}  // namespace advrun
