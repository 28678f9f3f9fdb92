/*
 * Hands a local file to the desktop's opener in a child process. The path is first made absolute
 * UTF-8, then either noted in a record for the tests or passed to a spawned opener, whose exit a
 * detached thread collects. The record has its own mutex, separate from the platform lock.
 */
#include "platform/system_shell.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/log.h"
#include "platform/sjis_text.h"
#include "platform/system_test_seams.h"
#include "platform/test_trace.h"

extern char** environ;

namespace platform {
namespace {

constexpr const char* kOpener = "xdg-open";

// The mutex guards both fields. While on is set, calls gains one argument vector for each open,
// oldest first.
struct ShellRecord {
  std::mutex mutex;
  bool on = false;
  std::vector<std::vector<std::string>> calls;
};

ShellRecord& Record() {
  static ShellRecord record;
  return record;
}

// The path as the desktop wants it: UTF-8, "/" separators, absolute (a
// relative path would depend on the opener's own directory, and a leading
// "-" could read as an option). Empty when there is none.
std::string DesktopPath(const char* sjis_path) {
  std::string path = SjisToUtf8(sjis_path);
  // This must follow the conversion: in Shift-JIS the second byte of a character can equal "\",
  // and replacing it there would break the character.
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.empty()) return path;
  if (path.front() != '/') {
    // With a null buffer getcwd allocates the result, which is why it is freed below. In
    // /home/user, "data\a.txt" becomes "/home/user/data/a.txt".
    char* cwd = getcwd(nullptr, 0);
    if (cwd == nullptr) return std::string();
    path = std::string(cwd) + "/" + path;
    std::free(cwd);
  }
  return path;
}

// Collects the opener's exit status, so that it leaves no zombie behind.
void ReapInBackground(pid_t pid) {
  try {
    std::thread([pid] {
      while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    LogPrintf("shell open: no thread to wait for process %d", static_cast<int>(pid));
  }
}

}  // namespace

void OpenWithShell(const char* sjis_path) {
  if (sjis_path == nullptr || sjis_path[0] == '\0') return;
  test::Trace("shell %s", sjis_path);
  const std::string path = DesktopPath(sjis_path);
  if (path.empty()) {
    LogPrintf("shell open: no path to open for '%s'", sjis_path);
    return;
  }
  {
    ShellRecord& record = Record();
    std::lock_guard<std::mutex> guard(record.mutex);
    if (record.on) {
      record.calls.push_back({kOpener, path});
      return;
    }
  }
  // The argument vector needs writable char pointers, so it points into local copies that live
  // until the spawn returns.
  std::string opener = kOpener;
  std::string argument = path;
  char* argv[] = {opener.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, kOpener, nullptr, nullptr, argv, environ);
  if (error != 0) {
    LogPrintf("shell open: %s: %s", kOpener, std::strerror(error));
    return;
  }
  ReapInBackground(pid);
}

namespace test {

void RecordShellOpens(bool on) {
  ShellRecord& record = Record();
  std::lock_guard<std::mutex> guard(record.mutex);
  record.on = on;
  // Switching either way drops the calls recorded so far, so each recording starts empty.
  record.calls.clear();
}

std::vector<std::vector<std::string>> TakeShellOpens() {
  ShellRecord& record = Record();
  std::lock_guard<std::mutex> guard(record.mutex);
  std::vector<std::vector<std::string>> calls;
  calls.swap(record.calls);
  return calls;
}

}  // namespace test
}  // namespace platform
