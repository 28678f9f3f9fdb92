/*
 * Creates the special files by plain system calls, and runs a watcher thread that ends the process
 * unless the guard is destroyed in time.
 */
#include "tests/support/odd_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

bool PlantOddFile(const std::string& path, OddFile kind) {
  switch (kind) {
    case OddFile::kFifo: return ::mkfifo(path.c_str(), 0600) == 0;
    case OddFile::kDirectory: return ::mkdir(path.c_str(), 0700) == 0;
    case OddFile::kLinkToDevZero: return ::symlink("/dev/zero", path.c_str()) == 0;
    case OddFile::kDanglingLink: return ::symlink((path + ".missing").c_str(), path.c_str()) == 0;
  }
  return false;
}

HangGuard::HangGuard(std::string what, std::chrono::milliseconds deadline) : what_(std::move(what)) {
  watcher_ = std::thread([this, deadline] {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate also covers a guard that left before this wait began, and spurious wakeups.
    if (done_.wait_for(lock, deadline, [this] { return left_; })) return;
    std::fprintf(stderr, "hang: %s did not return within %lld ms\n", what_.c_str(),
                 static_cast<long long>(deadline.count()));
    std::fflush(stderr);
    // Skips destructors and exit handlers, since the guarded thread may still be stuck.
    std::_Exit(1);
  });
}

HangGuard::~HangGuard() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    left_ = true;
  }
  done_.notify_one();
  // The thread uses the members, so it must finish before they are destroyed.
  watcher_.join();
}
