#pragma once
// Runs of the whole program for the end-to-end tests. Each run starts the
// program in a directory of its own (links to the generated data.lib and
// data/, its own runtime, config and home directories, a stand-in for the
// desktop's opener that records what it is asked to open) with SDL's dummy
// drivers, the virtual clock, a seed, the test trace and a scripted input,
// and reads back what the run left: its trace, standard error, save.dat.
// The single-instance lock is a name in the network namespace shared by
// all processes of the user: each run gets a network namespace of its own
// (and a user namespace when the test is not run as root), so that runs side
// by side, other tests and a game being played do not meet in it.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

struct E2eSettings {
  std::string input;               // the scripted input's rules, one a line
  std::vector<std::string> env;    // NAME=VALUE over the run's defaults; NAME= unsets
  bool gameArchive = true;         // link data.lib into the directory
  std::vector<std::uint8_t> save;  // a save.dat to start from; empty: none
  int seed = 1;
  bool autopilot = true;  // the battle autopilot plays the player's tank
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

  // Starts the program; false when it cannot be started. Beside another
  // run, it starts in that run's namespaces and so meets its lock.
  bool Start(const E2eRun* beside = nullptr);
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
  // Whether the single-instance lock can be taken in the run's namespaces
  // (the program started once).
  bool LockFree() const;
  bool HasSave() const;
  std::vector<std::uint8_t> Save() const;
  const std::string& Directory() const { return dir_; }

 private:
  std::string dir_;
  std::vector<std::string> env_;
  pid_t pid_ = -1;
  int userNamespace_ = -1;  // descriptors that keep the run's namespaces
  int netNamespace_ = -1;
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
constexpr std::size_t kSaveLastPlay = 0;       // time, type, stage
constexpr std::size_t kSaveStageRecords = 12;  // 15 x (time, type, rank)
constexpr std::size_t kSaveAllCleared = 192;
constexpr std::size_t kSaveFullScreen = 236;
constexpr std::size_t kSaveGarage = 368;

// A save in which stage 14 was cleared (and so has its button on the
// title's continue page), the last play being that stage.
std::vector<std::uint8_t> StageFourteenClearedSave();

// Rules of the scripted input that lead through the program, which the
// tests put together. The steps of all fired rules run one after another,
// so a run leaves out the rule of a screen it means to close.
// The window button of the start-up dialog (1003, one Tab from 1002).
constexpr const char* kRuleWindowMode = "on screen ShowStartDialog: wait 3; tap Tab; tap Return\n";
// The first title's new game; Esc on the first or on the second title.
constexpr const char* kRuleNewGame = "on screen RunTitleMenu #1: wait 10; click 500 40\n";
constexpr const char* kRuleEscOnTitle = "on screen RunTitleMenu #1: wait 10; tap Escape\n";
constexpr const char* kRuleEscOnSecondTitle = "on screen RunTitleMenu #2: wait 10; tap Escape\n";
// The first title's continue page, then the button of stage 14 there.
constexpr const char* kRuleStageFourteen = "on screen RunTitleMenu #1: wait 10; click 504 88; wait 40; click 412 428\n";
// Every story with Return held.
constexpr const char* kRuleStories =
    "on screen RunAdvScene: key Return down\n"
    "on return RunAdvScene: key Return up\n";
// The character select's start button.
constexpr const char* kRuleStart = "on screen RunCharacterSelect: wait 10; click 48 464\n";
// The clear screen's Z; the continue screen's retry and give-up buttons.
constexpr const char* kRuleClear = "on screen RunBattleClear: wait 10; tap Z\n";
constexpr const char* kRuleRetry = "on screen RunBattleContinue: wait 10; click 258 213\n";
constexpr const char* kRuleGiveUp = "on screen RunBattleContinue: wait 10; click 258 163\n";
// The ending's back and link buttons.
constexpr const char* kRuleEndingBack = "on screen RunEnding: wait 10; click 504 456\n";
constexpr const char* kRuleEndingLink = "on screen RunEnding: wait 10; click 504 408\n";

// The rules one after the other, as a run's scripted input.
std::string JoinRules(const std::vector<const char*>& rules);

// How long one run may take: the whole road of fifteen stages is long,
// and the sanitizer build is slower still.
constexpr int kShortRunSeconds = 600;
constexpr int kLongRunSeconds = 2400;
