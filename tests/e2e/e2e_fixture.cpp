/*
 * Runs the game program in a directory of its own and checks what it left behind. The constructor
 * lays out files, links and environment; starting forks a child into separate network namespaces
 * or those of another run; waiting reaps it, after which trace, save and output are read back. The
 * parent holds the namespaces open, so the instance lock can still be probed after the program's
 * end. The flow check replays the traced screens through a small state machine driven by their
 * traced results. The save helpers build and read little-endian integers.
 */
#include "tests/e2e/e2e_fixture.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "game/battle/stage_info.h"
#include "platform/system_instance_lock.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr auto kPollInterval = std::chrono::milliseconds(20);

// Reads the whole file byte for byte. A file that cannot be opened reads as empty, so a run that
// wrote no trace gives no lines.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// The directory that holds every run of this test program, made at the
// first run and removed at the end when no failed run was kept in it.
struct RunsDirectoryHolder {
  std::string path;
  RunsDirectoryHolder() {
    std::string pattern = (fs::temp_directory_path() / "kame_e2e_XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in pattern itself, so pattern is the path
    // afterwards; on failure path stays empty.
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~RunsDirectoryHolder() {
    std::error_code ignored;
    // Removes only an empty directory: while a failed run's directory is inside, the call fails,
    // the error is ignored and everything stays.
    if (!path.empty()) fs::remove(path, ignored);
  }
};

const std::string& RunsDirectory() {
  static const RunsDirectoryHolder directory;
  return directory.path;
}

// The environment of the caller without what the run sets for itself or
// must not see (a desktop to show windows on, the log's routing).
std::vector<std::string> BaseEnvironment() {
  static const char* const kDropped[] = {
      "DISPLAY=", "WAYLAND_DISPLAY=", "LANG=", "LC_ALL=", "LC_MESSAGES=", "LANGUAGE=", "HOME=", "XDG_", "SDL_", "KAME_",
      "PATH="};
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    bool dropped = false;
    for (const char* prefix : kDropped) dropped = dropped || text.rfind(prefix, 0) == 0;
    if (!dropped) env.push_back(text);
  }
  return env;
}

// Sets NAME=VALUE in env, replacing an earlier NAME; "NAME=" removes it.
void Override(std::vector<std::string>* env, const std::string& setting) {
  // The name keeps its '=', so setting LANG= leaves LANGUAGE= alone. A text without '=' gives npos
  // + 1 = 0 and thus an empty name, which matches every entry; callers must not pass one.
  const std::string name = setting.substr(0, setting.find('=') + 1);
  std::erase_if(*env, [&](const std::string& entry) { return entry.rfind(name, 0) == 0; });
  if (setting.size() > name.size()) env->push_back(setting);
}

// A stand-in for the desktop's opener: it appends its arguments to a file.
void WriteOpener(const std::string& bin, const std::string& record) {
  const std::string path = bin + "/xdg-open";
  WriteText(path, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + record + "'; done\n");
  chmod(path.c_str(), 0755);
}

// The exit status of a child that could not get namespaces of its own.
constexpr int kNoNamespace = 126;

// What a child writes to take its own user namespace with the same user
// and group inside; made before the fork.
struct UserMaps {
  std::string uid;
  std::string gid;
};

UserMaps OwnIds() {
  return {std::to_string(getuid()) + " " + std::to_string(getuid()) + " 1\n",
          std::to_string(getgid()) + " " + std::to_string(getgid()) + " 1\n"};
}

bool WriteProcFile(const char* path, const std::string& text) {
  const int fd = open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return written;
}

// In a fresh child: a network namespace of its own; without the rights for
// one, a user namespace too, with the same ids inside.
bool EnterOwnNamespaces(const UserMaps& maps) {
  if (unshare(CLONE_NEWNET) == 0) return true;
  if (unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) return false;
  // An unprivileged process may write gid_map only after setgroups is denied, so the order of
  // these writes matters.
  return WriteProcFile("/proc/self/setgroups", "deny") && WriteProcFile("/proc/self/uid_map", maps.uid) &&
         WriteProcFile("/proc/self/gid_map", maps.gid);
}

// In a fresh child: the namespaces another run holds (its user namespace
// only when it has one of its own).
bool EnterNamespaces(int user, int net) {
  // The user namespace is entered first, since it brings the rights needed to join the network
  // namespace that belongs to it. A negative user skips this step; a negative net makes the whole
  // call fail.
  if (user >= 0) {
    struct stat ours {};
    struct stat theirs {};
    // setns refuses to join the user namespace the caller is already in, so equal inode numbers
    // skip the call.
    const bool same =
        stat("/proc/self/ns/user", &ours) == 0 && fstat(user, &theirs) == 0 && ours.st_ino == theirs.st_ino;
    if (!same && setns(user, CLONE_NEWUSER) != 0) return false;
  }
  return net >= 0 && setns(net, CLONE_NEWNET) == 0;
}

// The open descriptor keeps the namespace alive after the process has ended; whoever receives it
// must close it. Returns -1 on failure.
int OpenNamespace(pid_t pid, const char* kind) {
  return open(("/proc/" + std::to_string(pid) + "/ns/" + kind).c_str(), O_RDONLY | O_CLOEXEC);
}

// The screens of the flow itself; any other screen runs inside one of them.
bool FlowScreen(const std::string& name) {
  static const char* const kScreens[] = {"ShowStartDialog",   "PlayMovieScene",     "RunTitleMenu",
                                         "RunAdvScene",       "RunCharacterSelect", "RunBattle",
                                         "RunBattleContinue", "RateBattle",         "RunEnding"};
  for (const char* screen : kScreens) {
    if (name == screen) return true;
  }
  return false;
}

struct FlowStep {
  std::string screen;  // "screen NAME ARGS" as traced
  int result;
};

// The flow's own screens in order, with their results; a fault when the
// screens do not nest.
std::vector<FlowStep> FlowSteps(const std::vector<std::string>& trace, std::string* fault, std::string* exit) {
  std::vector<FlowStep> steps;
  // Works as a stack: only a screen entered while it is empty is a step of the flow. The lines
  // "screen RunBattle 0", "screen Inner", "return Inner 5", "return RunBattle 1" give one step
  // with result 1.
  std::vector<std::string> open;  // names of the screens entered and not left
  for (const std::string& line : trace) {
    std::istringstream words(line);
    std::string kind;
    std::string name;
    words >> kind >> name;
    if (kind == "exit" && open.empty()) *exit = line;
    if (kind == "screen") {
      if (open.empty() && FlowScreen(name)) steps.push_back(FlowStep{line, 0});
      open.push_back(name);
    } else if (kind == "return") {
      if (open.empty() || open.back() != name) {
        *fault = "\"" + line + "\" leaves a screen that was not entered";
        return steps;
      }
      open.pop_back();
      int value = 0;
      words >> value;
      if (open.empty() && FlowScreen(name)) steps.back().result = value;
    }
  }
  if (!open.empty()) *fault = "the screen " + open.back() + " was never left";
  return steps;
}

// Where the flow stands, and the screen it runs there.
enum class Flow { kDialog, kMovie, kTitle, kStory, kSelect, kBattle, kContinue, kClear, kEndingStory, kEnding, kEnd };

// Gives the start of the trace line that is due; FlowFault compares it as a prefix, so arguments
// not named here may follow. kEnd has no screen and gives an empty text.
std::string ScreenOf(Flow flow, int stage) {
  const std::string at = " " + std::to_string(stage);
  switch (flow) {
    case Flow::kDialog:
      return "screen ShowStartDialog";
    case Flow::kMovie:
      return "screen PlayMovieScene data/mov/OP_02.mpg 1 1";
    case Flow::kTitle:
      return "screen RunTitleMenu";
    case Flow::kStory:
      return std::string("screen RunAdvScene ") + StageInfo[stage].script;
    case Flow::kSelect:
      return "screen RunCharacterSelect" + at;
    case Flow::kBattle:
      return "screen RunBattle" + at;
    case Flow::kContinue:
      return "screen RunBattleContinue";
    case Flow::kClear:
      return "screen RateBattle" + at;
    case Flow::kEndingStory:
      return "screen RunAdvScene adv/ed_text.txt";
    case Flow::kEnding:
      return "screen RunEnding";
    case Flow::kEnd:
      break;
  }
  return "";
}

// The flow's next place after the screen of flow answered r: the rules of
// the program's scene flow, its start-up and its end.
Flow After(Flow flow, int r, int* stage) {
  const int end = -99;
  switch (flow) {
    case Flow::kDialog:
      return r == -1 ? Flow::kEnd : Flow::kMovie;
    case Flow::kMovie:
      return r == end ? Flow::kEnd : Flow::kTitle;
    case Flow::kTitle:
      // Results 32 to 46 name the stages 0 to 14, so 46 gives 14. Every way to the title leaves
      // stage at 0, so other results that go on start from stage 0.
      if (r >= 32 && r <= 46) *stage = r - 32;
      return r == -1 ? Flow::kEnd : Flow::kStory;
    case Flow::kStory:
      return r == end ? Flow::kEnd : Flow::kSelect;
    case Flow::kSelect:
    case Flow::kContinue:
      if (r == end) return Flow::kEnd;
      if (r == -1) {
        *stage = 0;
        return Flow::kTitle;
      }
      // A retry after a lost battle goes through the stage's story again, not straight into the
      // battle.
      return flow == Flow::kSelect ? Flow::kBattle : Flow::kStory;
    case Flow::kBattle:
      // A battle answers 0 when the program is to end, a negative number for a loss and a positive
      // one for a win.
      return r == 0 ? Flow::kEnd : r < 0 ? Flow::kContinue : Flow::kClear;
    case Flow::kClear:
      if (r == end) return Flow::kEnd;
      return ++*stage < kStageCount ? Flow::kStory : Flow::kEndingStory;
    case Flow::kEndingStory:
      return Flow::kEnding;
    case Flow::kEnding:
      *stage = 0;
      return r == end ? Flow::kEnd : Flow::kTitle;
    case Flow::kEnd:
      break;
  }
  return Flow::kEnd;
}

}  // namespace

E2eRun::E2eRun(const std::string& name, const E2eSettings& settings) {
  dir_ = RunsDirectory() + "/" + name;
  // Clears what an earlier run of the same name left, so runs that exist at the same time need
  // different names.
  fs::remove_all(dir_);
  for (const char* sub : {"", "/runtime", "/config", "/home", "/bin"}) fs::create_directories(dir_ + sub);
  fs::permissions(dir_ + "/runtime", fs::perms::owner_all);
  if (settings.gameArchive) fs::create_symlink(std::string(KAME_GAME_DIR) + "/data.lib", dir_ + "/data.lib");
  fs::create_directory_symlink(std::string(KAME_GAME_DIR) + "/data", dir_ + "/data");
  if (!settings.save.empty()) {
    WriteText(dir_ + "/save.dat", std::string(settings.save.begin(), settings.save.end()));
  }
  WriteText(dir_ + "/input.txt", settings.input);
  WriteOpener(dir_ + "/bin", dir_ + "/opened.txt");

  env_ = BaseEnvironment();
  const char* path = std::getenv("PATH");
  for (const std::string& setting : std::vector<std::string>{
           "LANG=ja_JP.UTF-8", "HOME=" + dir_ + "/home", "XDG_RUNTIME_DIR=" + dir_ + "/runtime",
           "XDG_CONFIG_HOME=" + dir_ + "/config", "PATH=" + dir_ + "/bin:" + (path != nullptr ? path : "/usr/bin:/bin"),
           "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "KAME_TEST_CLOCK=virtual",
           "KAME_TEST_SEED=" + std::to_string(settings.seed), "KAME_TEST_TRACE=" + dir_ + "/trace.txt",
           "KAME_TEST_INPUT=" + dir_ + "/input.txt", settings.autopilot ? "KAME_TEST_AUTOPILOT=1" : ""}) {
    // Without the autopilot the last setting is empty; passing it on would make Override erase the
    // whole environment.
    if (!setting.empty()) Override(&env_, setting);
  }
  // Applied last, so a test can replace or, with "NAME=", remove what was set above.
  for (const std::string& setting : settings.env) Override(&env_, setting);
}

E2eRun::~E2eRun() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (userNamespace_ >= 0) close(userNamespace_);
  if (netNamespace_ >= 0) close(netNamespace_);
  if (!::testing::Test::HasFailure()) fs::remove_all(dir_);
}

bool E2eRun::Start(const E2eRun* beside) {
  // Everything the child needs is made before the fork: after it, only
  // calls that are safe in a child of a threaded process.
  std::vector<char*> envp;
  for (std::string& setting : env_) envp.push_back(setting.data());
  envp.push_back(nullptr);
  const std::string program = KAME_PROGRAM;
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  const std::string out = dir_ + "/stdout.txt";
  const std::string err = dir_ + "/stderr.txt";
  const UserMaps maps = OwnIds();
  // With beside given, the child joins that run's namespaces, so both programs meet in the same
  // instance lock; beside must have been started and still hold its descriptors.
  const int beside_user = beside != nullptr ? beside->userNamespace_ : -1;
  const int beside_net = beside != nullptr ? beside->netNamespace_ : -1;
  // The child tells when it stands in its namespaces, and waits until the
  // parent holds them before it starts the program.
  int ready[2];
  int go[2];
  if (pipe2(ready, O_CLOEXEC) != 0) return false;
  if (pipe2(go, O_CLOEXEC) != 0) return false;
  pid_ = fork();
  if (pid_ == 0) {
    // The child drops the pipe ends it does not use. If it kept its own copy of go's write end,
    // the read below could never notice that the parent had closed the pipe.
    close(ready[0]);
    close(go[1]);
    const bool entered = beside != nullptr ? EnterNamespaces(beside_user, beside_net) : EnterOwnNamespaces(maps);
    char byte = 1;
    // The first byte reports that the child stands in its namespaces; the read then blocks until
    // the parent answers. If the parent closes go without sending a byte, read returns 0 and the
    // child ends with kNoNamespace.
    if (!entered || write(ready[1], &byte, 1) != 1 || read(go[0], &byte, 1) != 1) _exit(kNoNamespace);
    const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (chdir(dir_.c_str()) != 0 || out_fd < 0 || err_fd < 0) _exit(127);
    dup2(out_fd, STDOUT_FILENO);
    dup2(err_fd, STDERR_FILENO);
    execve(argv[0], argv, envp.data());
    // Reached only when execve failed. _exit skips the exit handlers and buffered output the child
    // inherited from the test program.
    _exit(127);
  }
  // The parent must drop its copy of ready's write end first, or the read below would wait forever
  // when the child dies before it writes.
  close(ready[1]);
  close(go[0]);
  char byte = 0;
  const bool entered = pid_ > 0 && read(ready[0], &byte, 1) == 1;
  if (entered) {
    // Opened while the child still waits on go, before the program can run and end and take its
    // /proc entry with it.
    userNamespace_ = OpenNamespace(pid_, "user");
    netNamespace_ = OpenNamespace(pid_, "net");
    byte = write(go[1], &byte, 1) == 1 ? 1 : 0;
  }
  close(ready[0]);
  close(go[1]);
  EXPECT_TRUE(entered) << "no network namespace of its own for " << dir_
                       << ": parallel runs would meet in the single-instance lock";
  return pid_ > 0 && entered;
}

bool E2eRun::LockFree() const {
  if (netNamespace_ < 0) return false;
  // A child does the probing, since entering the namespaces would move the test program itself
  // into them. Its exit status carries the answer: 0 for a free lock, 1 for one it could not take,
  // kNoNamespace when it could not get in; only 0 gives true.
  const pid_t probe = fork();
  if (probe == 0) {
    if (!EnterNamespaces(userNamespace_, netNamespace_)) _exit(kNoNamespace);
    _exit(platform::TakeInstanceLock("KameSemaphore") >= 0 ? 0 : 1);
  }
  int status = 0;
  return probe > 0 && waitpid(probe, &status, 0) == probe && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Returns the program's exit status, -1 when there is no child to wait for or the time ran out
// (the child is then killed), and -2 when a signal ended it.
int E2eRun::Wait(int seconds) {
  if (pid_ <= 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
      return -1;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  // The child is reaped and its pid may go to another process, so the destructor must not find it
  // here.
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

bool E2eRun::WaitForTrace(const std::string& prefix, int seconds) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (Traced(Trace(), prefix)) return true;
    // An ended program (not reaped yet) writes no more.
    siginfo_t info{};
    // WNOWAIT leaves the ended child unreaped, so that Wait can still fetch its status. With
    // WNOHANG a child that still runs gives success with si_pid left at 0.
    const bool ended = pid_ <= 0 || waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
                       info.si_pid != 0;
    // One more look is needed: the line may have been written between the read above and the
    // program's end.
    if (ended) return Traced(Trace(), prefix);
    std::this_thread::sleep_for(kPollInterval);
  }
  return false;
}

std::vector<std::string> E2eRun::Trace() const {
  std::vector<std::string> lines;
  std::istringstream in(ReadText(dir_ + "/trace.txt"));
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::string E2eRun::Stderr() const { return ReadText(dir_ + "/stderr.txt"); }

std::string E2eRun::Opened() const { return ReadText(dir_ + "/opened.txt"); }

bool E2eRun::HasSave() const { return fs::exists(dir_ + "/save.dat"); }

std::vector<std::uint8_t> E2eRun::Save() const {
  const std::string text = ReadText(dir_ + "/save.dat");
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Starts every run before waiting for the first, so they overlap. Results come in the order of
// runs; the limit counts anew for each Wait, so a later run may get more than the given seconds in
// total.
std::vector<int> RunSideBySide(const std::vector<E2eRun*>& runs, int seconds) {
  for (E2eRun* run : runs) run->Start();
  std::vector<int> statuses;
  for (E2eRun* run : runs) statuses.push_back(run->Wait(seconds));
  return statuses;
}

std::size_t FindTraced(const std::vector<std::string>& trace, const std::string& prefix, std::size_t from) {
  for (std::size_t i = from; i < trace.size(); ++i) {
    if (trace[i].rfind(prefix, 0) == 0) return i;
  }
  // The size means "not found", which Traced relies on; a from beyond the end gives it too.
  return trace.size();
}

bool Traced(const std::vector<std::string>& trace, const std::string& prefix, std::size_t from) {
  return FindTraced(trace, prefix, from) < trace.size();
}

std::string JoinRules(const std::vector<const char*>& rules) {
  std::string input;
  for (const char* rule : rules) input += rule;
  return input;
}

std::string FlowFault(const std::vector<std::string>& trace) {
  std::string fault;
  std::string exit;
  const std::vector<FlowStep> steps = FlowSteps(trace, &fault, &exit);
  if (!fault.empty()) return fault;

  // The expected screens, walked along the results the run gave.
  Flow flow = Flow::kDialog;
  int stage = 0;
  // A dialog left with -1 is the one end for which exit code -1 is due; the others must give 0.
  const bool quit =
      !steps.empty() && steps.front().screen.rfind("screen ShowStartDialog", 0) == 0 && steps.front().result == -1;
  std::size_t i = 0;
  for (; i < steps.size() && flow != Flow::kEnd; ++i) {
    const std::string want = ScreenOf(flow, stage);
    if (steps[i].screen.rfind(want, 0) != 0) {
      return "step " + std::to_string(i) + ": \"" + steps[i].screen + "\" where \"" + want + "\" was due";
    }
    flow = After(flow, steps[i].result, &stage);
  }
  if (i < steps.size()) return "\"" + steps[i].screen + "\" after the flow's end";
  if (flow != Flow::kEnd) return "the trace ends before the flow does";
  const std::string expected_exit = quit ? "exit -1" : "exit 0";
  if (exit != expected_exit) return "\"" + exit + "\" where \"" + expected_exit + "\" was due";
  return "";
}

int SaveInt(const std::vector<std::uint8_t>& save, std::size_t offset) {
  if (offset + 4 > save.size()) return 0;
  std::uint32_t value = 0;
  // Reads the lowest byte last: the bytes 40 0D 03 00 build up 0, 3, 30D and 30D40 in hex, which
  // is 200000.
  for (int k = 3; k >= 0; --k) value = (value << 8) | save[offset + static_cast<std::size_t>(k)];
  return static_cast<int>(value);
}

void SetSaveInt(std::vector<std::uint8_t>* save, std::size_t offset, int value) {
  const auto bits = static_cast<std::uint32_t>(value);
  // Stores the lowest byte first, as SaveInt expects; -1 becomes four bytes FF. Nothing checks the
  // range, so offset + 4 must not exceed the size of save.
  for (std::size_t k = 0; k < 4; ++k) (*save)[offset + k] = static_cast<std::uint8_t>(bits >> (8 * k));
}

std::vector<std::uint8_t> FreshSave() {
  std::vector<std::uint8_t> save(kSaveSize, 0);
  for (std::size_t slot = 0; slot < 4; ++slot) SetSaveInt(&save, kSaveGarage + 4 * slot, -1);
  return save;
}

std::vector<std::uint8_t> StageFourteenClearedSave() {
  std::vector<std::uint8_t> save = FreshSave();
  // Each stage's record takes 12 bytes, so that of stage 14 begins 12 * 14 = 168 bytes into the
  // records.
  SetSaveInt(&save, kSaveStageRecords + 12 * 14, 200000);
  SetSaveInt(&save, kSaveLastPlay, 200000);
  SetSaveInt(&save, kSaveLastPlay + 8, 14);
  return save;
}
