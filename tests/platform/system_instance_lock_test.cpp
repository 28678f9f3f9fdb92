#include "platform/system_instance_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/platform/system_fixture.h"

namespace {

namespace fs = std::filesystem;
using platform::kInstanceLockHeld;
using platform::kInstanceLockUnavailable;
using platform::ReleaseInstanceLock;
using platform::TakeInstanceLock;

constexpr const char* kName = "KameSemaphore";

// Another running instance: a child process that takes the lock, reports
// the result and, when it got the lock, holds it until it is killed.
struct Instance {
  pid_t pid = -1;
  int result = kInstanceLockUnavailable;

  static Instance Start() {
    int report[2];
    if (pipe(report) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
      close(report[0]);
      const int result = TakeInstanceLock(kName);
      if (write(report[1], &result, sizeof result) != sizeof result) _exit(2);
      if (result < 0) _exit(0);
      for (;;) pause();
    }
    close(report[1]);
    Instance instance;
    instance.pid = pid;
    if (read(report[0], &instance.result, sizeof instance.result) != sizeof instance.result) {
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
    runtime_dir_ = fs::path(testing::TempDir()) / ("instance_lock_" + std::to_string(getpid()));
    fs::remove_all(runtime_dir_);
    fs::create_directories(runtime_dir_ / "runtime");
    fs::create_directories(runtime_dir_ / "tmp");
  }
  void TearDown() override { fs::remove_all(runtime_dir_); }

  std::string Runtime() const { return (runtime_dir_ / "runtime").string(); }
  std::string Temp() const { return (runtime_dir_ / "tmp").string(); }

  fs::path runtime_dir_;
};

TEST_F(InstanceLockTest, SecondInstanceIsRefusedWhileTheFirstRunsAndAdmittedAfterItWasKilled) {
  const ScopedEnv runtime("XDG_RUNTIME_DIR", Runtime().c_str());
  Instance first = Instance::Start();
  ASSERT_GE(first.result, 0);
  EXPECT_EQ(Instance::Start().result, kInstanceLockHeld);
  EXPECT_EQ(TakeInstanceLock(kName), kInstanceLockHeld);
  first.Kill();
  Instance third = Instance::Start();
  EXPECT_GE(third.result, 0);
  third.Kill();
}

TEST_F(InstanceLockTest, ReleasingAdmitsTheNextInstance) {
  const ScopedEnv runtime("XDG_RUNTIME_DIR", Runtime().c_str());
  const int handle = TakeInstanceLock(kName);
  ASSERT_GE(handle, 0);
  EXPECT_EQ(Instance::Start().result, kInstanceLockHeld);
  ReleaseInstanceLock(handle);
  Instance next = Instance::Start();
  EXPECT_GE(next.result, 0);
  next.Kill();
  ReleaseInstanceLock(-1);  // ignored
}

TEST_F(InstanceLockTest, LockFileLivesInTheRuntimeDirectoryElseInTheTemporaryOne) {
  const std::string per_user = std::string(kName) + "-" + std::to_string(getuid()) + ".lock";
  const struct {
    const char* name;
    std::optional<std::string> runtime;
    std::optional<std::string> temp;
    std::string expected;
  } cases[] = {
      {"runtime directory", Runtime(), Temp(), Runtime() + "/KameSemaphore.lock"},
      {"no runtime directory", std::nullopt, Temp(), Temp() + "/" + per_user},
      {"empty runtime directory", std::string(), Temp(), Temp() + "/" + per_user},
      {"relative runtime directory", std::string("run"), Temp(), Temp() + "/" + per_user},
      {"missing runtime directory", Runtime() + "/gone", Temp(), Temp() + "/" + per_user},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedEnv runtime("XDG_RUNTIME_DIR", c.runtime ? c.runtime->c_str() : nullptr);
    const ScopedEnv temp("TMPDIR", c.temp ? c.temp->c_str() : nullptr);
    const int handle = TakeInstanceLock(kName);
    ASSERT_GE(handle, 0);
    EXPECT_TRUE(fs::is_regular_file(c.expected));
    struct stat status;
    ASSERT_EQ(stat(c.expected.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(Instance::Start().result, kInstanceLockHeld);
    ReleaseInstanceLock(handle);
  }
}

TEST_F(InstanceLockTest, NamesThatAreNoFileNameAreRefused) {
  const ScopedEnv runtime("XDG_RUNTIME_DIR", Runtime().c_str());
  EXPECT_EQ(TakeInstanceLock(nullptr), kInstanceLockUnavailable);
  EXPECT_EQ(TakeInstanceLock(""), kInstanceLockUnavailable);
  EXPECT_EQ(TakeInstanceLock("../KameSemaphore"), kInstanceLockUnavailable);
  EXPECT_FALSE(fs::exists(runtime_dir_ / "KameSemaphore.lock"));
}

TEST_F(InstanceLockTest, PlantedLinkOrDirectoryIsNotFollowed) {
  const ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
  const ScopedEnv temp("TMPDIR", Temp().c_str());
  const fs::path lock = fs::path(Temp()) / (std::string(kName) + "-" + std::to_string(getuid()) + ".lock");
  const fs::path target = runtime_dir_ / "victim";
  fs::create_symlink(target, lock);
  EXPECT_EQ(TakeInstanceLock(kName), kInstanceLockUnavailable);
  EXPECT_FALSE(fs::exists(target)) << "the link's target was created";
  fs::remove(lock);
  fs::create_directory(lock);
  EXPECT_EQ(TakeInstanceLock(kName), kInstanceLockUnavailable);
}

}  // namespace
