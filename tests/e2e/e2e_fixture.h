#pragma once
// Runs of the whole program for the end-to-end tests. Each run starts the
// program in a directory of its own (links to the generated data.lib and
// data/, its own runtime, config and home directories, a stand-in for the
// desktop's opener that records what it is asked to open) with SDL's dummy
// drivers, the virtual clock, a seed, the test trace and a scripted input,
// and reads back what the run left: its trace, standard error, save.dat.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

struct E2eSettings {
  std::string input;              // the scripted input's rules, one a line
  std::vector<std::string> env;   // NAME=VALUE over the run's defaults; NAME= unsets
  bool gameArchive = true;        // link data.lib into the directory
  std::vector<std::uint8_t> save; // a save.dat to start from; empty: none
  int seed = 1;
  bool autopilot = true;          // the battle autopilot plays the player's tank
};

class E2eRun {
 public:
  // Makes the run's directory (below the test program's own temporary
  // directory) and what goes in it.
  E2eRun(const std::string& name, const E2eSettings& settings);
  // Kills the program if it still runs; removes the directory unless the
  // test failed.
  ~E2eRun();
  E2eRun(const E2eRun&) = delete;
  E2eRun& operator=(const E2eRun&) = delete;

  // Starts the program; false when it cannot be started.
  bool Start();
  // Waits for the program's end. Returns its exit status 0..255, -2 when a
  // signal ended it, or -1 when it did not end within seconds (it is
  // killed then).
  int Wait(int seconds);
  // Waits until a trace line begins with prefix; false after seconds or
  // when the program ended without it.
  bool WaitForTrace(const std::string& prefix, int seconds) const;

  std::vector<std::string> Trace() const;
  std::string Stderr() const;
  // What the desktop's opener was asked to open, one argument a line.
  std::string Opened() const;
  bool HasSave() const;
  std::vector<std::uint8_t> Save() const;
  const std::string& Directory() const { return dir_; }

 private:
  std::string dir_;
  std::vector<std::string> env_;
  pid_t pid_ = -1;
};

// Starts every run and waits for them all (they run side by side); the
// exit statuses in order, as E2eRun::Wait gives them.
std::vector<int> RunSideBySide(const std::vector<E2eRun*>& runs, int seconds);

// Whether a trace line begins with prefix, after the line index from.
bool Traced(const std::vector<std::string>& trace, const std::string& prefix, std::size_t from = 0);
// The index of the first line that begins with prefix at or after from;
// the trace's size when none does.
std::size_t FindTraced(const std::vector<std::string>& trace, const std::string& prefix, std::size_t from = 0);

// The screens of the program's flow in the trace (nested screens such as
// the clear screen within the rating left out), checked against the flow's
// rules from the start-up dialog to the exit line. Returns the first
// disagreement, or an empty text when the whole trace follows the rules.
std::string FlowFault(const std::vector<std::string>& trace);

// A 32-bit little-endian integer of a save image at the byte offset.
int SaveInt(const std::vector<std::uint8_t>& save, std::size_t offset);
// The save image of a fresh game: every record 0, the garage empty.
std::vector<std::uint8_t> FreshSave();
void SetSaveInt(std::vector<std::uint8_t>* save, std::size_t offset, int value);

// Byte offsets in save.dat.
constexpr std::size_t kSaveSize = 384;
constexpr std::size_t kSaveLastPlay = 0;        // time, type, stage
constexpr std::size_t kSaveStageRecords = 12;   // 15 x (time, type, rank)
constexpr std::size_t kSaveAllCleared = 192;
constexpr std::size_t kSaveFullScreen = 236;
constexpr std::size_t kSaveGarage = 368;

// How long one run may take: the whole road of fifteen stages is long,
// and the sanitizer build is slower still.
constexpr int kShortRunSeconds = 600;
constexpr int kLongRunSeconds = 2400;
