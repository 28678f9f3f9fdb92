/*
 * Tests opening a path with the desktop's opener, first through recorded argument vectors and then
 * with a real child process. The recorded half checks how Shift-JIS paths turn into absolute UTF-8
 * ones. The other half puts a shell script named xdg-open first on the PATH and must write it
 * before the call under test. The script reports through files in a scratch directory; the tests
 * poll these files and /proc, because the call returns while the opener may still be running.
 */
#include "platform/system_shell.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/system_instance_lock.h"
#include "platform/system_test_seams.h"
#include "platform/test_seams.h"
#include "tests/platform/system_fixture.h"

namespace {

namespace fs = std::filesystem;
using Argv = std::vector<std::string>;

std::string CurrentDirectory() { return fs::current_path().string(); }

TEST(ShellOpen, RecordedArgumentVectorIsTheOpenerAndOneAbsoluteUtf8Path) {
  const struct {
    const char* name;
    std::string sjis_path;
    std::string expected;
  } cases[] = {
      {"the link page", "data\\kame2go\\kame2go.html", CurrentDirectory() + "/data/kame2go/kame2go.html"},
      {"forward slashes", "data/kame2go/kame2go.html", CurrentDirectory() + "/data/kame2go/kame2go.html"},
      {"absolute", "/srv/page one.html", "/srv/page one.html"},
      {"an option-like name", "-version", CurrentDirectory() + "/-version"},
      // The second byte of "ソ" is the byte of "\"; it must not become a separator.
      {"Japanese names", Cp932("データ\\ソフト.html"), CurrentDirectory() + "/データ/ソフト.html"},
  };
  platform::test::RecordShellOpens(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::OpenWithShell(c.sjis_path.c_str());
    // Relies on the take emptying the record: otherwise the second case would find two vectors
    // here instead of one.
    EXPECT_EQ(platform::test::TakeShellOpens(), std::vector<Argv>{Argv({"xdg-open", c.expected})});
  }
  platform::OpenWithShell(nullptr);
  platform::OpenWithShell("");
  // 0x81 is the first byte of a two-byte character whose second byte is absent, so no path is left
  // to open.
  platform::OpenWithShell("\x81");  // no character at all
  EXPECT_TRUE(platform::test::TakeShellOpens().empty());
  // The fixture tests below need a real process, so recording must not stay on.
  platform::test::RecordShellOpens(false);
}

// Polls for about ten seconds (1000 rounds of 10 ms), then gives the condition a last chance after
// the final sleep.
bool WaitFor(const std::function<bool()>& condition) {
  for (int i = 0; i < 1000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

// A file that does not exist yet reads as empty text, which lets the polling conditions call this
// before the script has written anything.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A stand-in for the desktop's opener, found first on the PATH: it writes
// its arguments and its process id, then runs as long as the script asks.
class FakeOpener : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's directory.
    dir_ = fs::path(testing::TempDir()) / ("fake_opener_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "bin");
    const std::string old_path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    // The old PATH stays behind the scratch one because the script itself needs mv and sleep from
    // it.
    path_.emplace("PATH", ((dir_ / "bin").string() + ":" + old_path).c_str());
  }
  void TearDown() override {
    path_.reset();
    fs::remove_all(dir_);
  }

  void WriteOpener(const std::string& then) {
    const fs::path script = dir_ / "bin" / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\n"
                          << "printf '%s\\n' \"$#\" \"$@\" > '" << (dir_ / "args.tmp").string() << "'\n"
                          << "mv '" << (dir_ / "args.tmp").string() << "' '" << (dir_ / "args").string() << "'\n"
                          << "echo $$ > '" << (dir_ / "pid").string() << "'\n"
                          << then << "\n";
    // Without the execute permission the script could not be started as a program.
    fs::permissions(script, fs::perms::owner_all);
  }

  pid_t OpenerPid() {
    EXPECT_TRUE(WaitFor([this] { return !ReadFile(dir_ / "pid").empty(); }));
    return static_cast<pid_t>(std::stol(ReadFile(dir_ / "pid")));
  }

  fs::path dir_;
  std::optional<ScopedEnv> path_;
};

TEST_F(FakeOpener, OpenerGetsThePathAsItsOneArgumentAndLeavesNoZombie) {
  WriteOpener("exit 0");
  platform::OpenWithShell("data\\kame2go\\kame2go.html");
  ASSERT_TRUE(WaitFor([this] { return fs::exists(dir_ / "args"); }));
  // The leading 1 is the script's argument count ($#); a path split in two would give 2.
  EXPECT_EQ(ReadFile(dir_ / "args"), "1\n" + CurrentDirectory() + "/data/kame2go/kame2go.html\n");
  const pid_t pid = OpenerPid();
  // Once it has exited, its entry must go: a zombie keeps its /proc entry.
  EXPECT_TRUE(WaitFor([pid] { return !fs::exists("/proc/" + std::to_string(pid)); }));
}

TEST_F(FakeOpener, OpenerIsNotWaitedForAndDoesNotInheritTheInstanceLock) {
  const ScopedEnv runtime("XDG_RUNTIME_DIR", dir_.c_str());
  const int lock = platform::TakeInstanceLock("KameSemaphore");
  ASSERT_GE(lock, 0);
  // exec replaces the shell but keeps its process id, so the id in the file is that of sleep and
  // the kill below reaches it.
  WriteOpener("exec sleep 60");
  platform::OpenWithShell("page.html");
  // Returned while the opener runs on.
  const pid_t pid = OpenerPid();
  // Shows that the opener is alive, past its exec, at the moment the lock is tried again.
  ASSERT_TRUE(WaitFor([pid] { return ReadFile("/proc/" + std::to_string(pid) + "/comm") == "sleep\n"; }));
  platform::ReleaseInstanceLock(lock);
  // An opener that had inherited the lock would keep it held after the release above, and this
  // take would fail.
  const int again = platform::TakeInstanceLock("KameSemaphore");
  EXPECT_GE(again, 0) << "the opener still holds the lock";
  platform::ReleaseInstanceLock(again);
  // Ends the 60 second sleep early; the entry in /proc must then go for a killed opener too.
  kill(pid, SIGKILL);
  EXPECT_TRUE(WaitFor([pid] { return !fs::exists("/proc/" + std::to_string(pid)); }));
}

TEST_F(FakeOpener, MissingOpenerIsIgnored) {
  // Replaces the fixture's PATH, old entries included, so an opener installed on the machine
  // cannot be found.
  const ScopedEnv path("PATH", (dir_ / "bin").c_str());  // holds no xdg-open
  platform::test::StartLogCapture();
  platform::OpenWithShell("page.html");
  const std::vector<std::string> log = platform::test::TakeCapturedLog();
  platform::test::StopLogCapture();
  ASSERT_EQ(log.size(), 1u);
  // rfind with position 0 tests for a prefix; the reason that follows it is left open.
  EXPECT_EQ(log[0].rfind("shell open: xdg-open: ", 0), 0u) << log[0];
}

}  // namespace
