#include "platform/system_instance_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/test_seams.h"
#include "tests/platform/system_fixture.h"

namespace {

namespace fs = std::filesystem;
using platform::kInstanceLockHeld;
using platform::kInstanceLockUnavailable;
using platform::ReleaseInstanceLock;
using platform::TakeInstanceLock;

// A name of this test program's own (made before any child process forks):
// a game the developer plays meanwhile, or another test program, may hold
// the real one.
const std::string kLockName = "KameSemaphoreTest" + std::to_string(getpid());
const std::string& LockName() { return kLockName; }

// A child process that a failed test leaves behind must not hold the lock,
// or the test's output, any longer than the test program runs.
void DieWithTheTest() { prctl(PR_SET_PDEATHSIG, SIGKILL); }

// Each instance starts in an environment of its own, as one started from the
// desktop and one from a bare shell would.
struct Environment {
  std::string runtime, temp, home;
};

// Another running instance: a child process that takes the lock, reports
// the result and, when it got the lock, holds it until it is killed. With
// a helper, it also starts a program that outlives it.
struct Instance {
  pid_t pid = -1;
  pid_t helper = -1;
  int result = kInstanceLockUnavailable;

  static Instance Start(const Environment& environment, bool start_helper = false) {
    int report[2];
    if (pipe(report) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
      DieWithTheTest();
      close(report[0]);
      setenv("XDG_RUNTIME_DIR", environment.runtime.c_str(), 1);
      setenv("TMPDIR", environment.temp.c_str(), 1);
      setenv("HOME", environment.home.c_str(), 1);
      const int result = TakeInstanceLock(LockName().c_str());
      pid_t helper = -1;
      if (result >= 0 && start_helper) {
        // The pipe's write end closes in the helper when it runs the
        // program: until then the helper still holds what a fork copied.
        int started[2];
        if (pipe2(started, O_CLOEXEC) != 0) _exit(2);
        helper = fork();
        if (helper == 0) {
          execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
          _exit(127);
        }
        close(started[1]);
        char byte;
        while (read(started[0], &byte, 1) > 0) {
        }
      }
      if (write(report[1], &result, sizeof result) != sizeof result) _exit(2);
      if (write(report[1], &helper, sizeof helper) != sizeof helper) _exit(2);
      if (result < 0) _exit(0);
      for (;;) pause();
    }
    close(report[1]);
    Instance instance;
    instance.pid = pid;
    if (read(report[0], &instance.result, sizeof instance.result) != sizeof instance.result ||
        read(report[0], &instance.helper, sizeof instance.helper) != sizeof instance.helper) {
      instance.result = kInstanceLockUnavailable;
    }
    close(report[0]);
    if (instance.result < 0) instance.Reap();
    return instance;
  }

  // Ends the process as a crash would: no clean-up of its own runs.
  void Kill() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    Reap();
  }

  void Reap() {
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
};

class InstanceLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(testing::TempDir()) / ("instance_lock_" + std::to_string(getpid()));
    fs::remove_all(root_);
    for (const char* who : {"desktop", "shell"}) {
      for (const char* part : {"runtime", "tmp", "home"}) fs::create_directories(root_ / who / part);
    }
  }
  void TearDown() override { fs::remove_all(root_); }

  Environment Of(const char* who) const {
    return {(root_ / who / "runtime").string(), (root_ / who / "tmp").string(), (root_ / who / "home").string()};
  }

  fs::path root_;
};

TEST_F(InstanceLockTest, SecondInstanceIsRefusedWhateverItsEnvironmentAndAdmittedAfterTheFirstWasKilled) {
  Instance first = Instance::Start(Of("desktop"));
  ASSERT_GE(first.result, 0);
  EXPECT_EQ(Instance::Start(Of("shell")).result, kInstanceLockHeld);
  EXPECT_EQ(Instance::Start(Of("desktop")).result, kInstanceLockHeld);
  EXPECT_EQ(TakeInstanceLock(LockName().c_str()), kInstanceLockHeld);
  first.Kill();
  Instance third = Instance::Start(Of("shell"));
  EXPECT_GE(third.result, 0);
  third.Kill();
}

TEST_F(InstanceLockTest, ProgramsTheHolderStartedDoNotKeepTheLock) {
  Instance first = Instance::Start(Of("desktop"), true);
  ASSERT_GE(first.result, 0);
  ASSERT_GT(first.helper, 0);
  first.Kill();
  Instance next = Instance::Start(Of("shell"));
  EXPECT_GE(next.result, 0) << "the program that the first instance started holds the lock";
  next.Kill();
  kill(first.helper, SIGKILL);
}

TEST_F(InstanceLockTest, ReleasingAdmitsTheNextInstance) {
  const int handle = TakeInstanceLock(LockName().c_str());
  ASSERT_GE(handle, 0);
  EXPECT_EQ(Instance::Start(Of("shell")).result, kInstanceLockHeld);
  ReleaseInstanceLock(handle);
  Instance next = Instance::Start(Of("shell"));
  EXPECT_GE(next.result, 0);
  next.Kill();
  ReleaseInstanceLock(-1);  // ignored
}

// The kernel's own list of Unix sockets names abstract ones with a leading
// "@"; no file of the file system stands for the lock.
TEST_F(InstanceLockTest, TheLockIsAnAbstractSocketNamedAfterTheUser) {
  const int handle = TakeInstanceLock(LockName().c_str());
  ASSERT_GE(handle, 0);
  const std::string expected = "@" + LockName() + "-" + std::to_string(geteuid());
  std::ifstream sockets("/proc/net/unix");
  ASSERT_TRUE(sockets) << "no /proc/net/unix";
  bool found = false;
  for (std::string line; std::getline(sockets, line);) {
    if (line.size() >= expected.size() && line.compare(line.size() - expected.size(), expected.size(), expected) == 0) {
      found = true;
    }
  }
  EXPECT_TRUE(found) << expected;
  ReleaseInstanceLock(handle);
}

TEST_F(InstanceLockTest, NamesThatMakeNoAddressAreRefused) {
  platform::test::StartLogCapture();
  EXPECT_EQ(TakeInstanceLock(nullptr), kInstanceLockUnavailable);
  EXPECT_EQ(TakeInstanceLock(""), kInstanceLockUnavailable);
  EXPECT_EQ(TakeInstanceLock(std::string(sizeof(sockaddr_un::sun_path), 'K').c_str()), kInstanceLockUnavailable);
  EXPECT_EQ(platform::test::TakeCapturedLog().size(), 1u) << "the long name";
  platform::test::StopLogCapture();
}

// Another user may bind the name first, listening or not: the lock is then
// neither held by an instance of ours nor to be had, and the game runs on
// (kInstanceLockUnavailable) rather than being kept from starting.
TEST_F(InstanceLockTest, AnotherUsersSocketUnderTheNameDoesNotCountAsAnInstance) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  const std::string address = LockName() + "-" + std::to_string(geteuid());
  for (const bool listens : {true, false}) {
    SCOPED_TRACE(listens ? "listening" : "bound only");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t squatter = fork();
    if (squatter == 0) {
      DieWithTheTest();
      close(ready[0]);
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(1);
      const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un name{};
      name.sun_family = AF_UNIX;
      std::memcpy(name.sun_path + 1, address.data(), address.size());
      const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + address.size());
      if (bind(fd, reinterpret_cast<const sockaddr*>(&name), length) != 0) _exit(1);
      if (listens && listen(fd, 4) != 0) _exit(1);
      const char byte = 1;
      if (write(ready[1], &byte, 1) != 1) _exit(1);
      for (;;) pause();
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the squatter could not bind";
    close(ready[0]);
    platform::test::StartLogCapture();
    EXPECT_EQ(TakeInstanceLock(LockName().c_str()), kInstanceLockUnavailable);
    EXPECT_EQ(platform::test::TakeCapturedLog().size(), 1u);
    platform::test::StopLogCapture();
    kill(squatter, SIGKILL);
    waitpid(squatter, nullptr, 0);
  }
}

}  // namespace
