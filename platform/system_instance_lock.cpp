#include "platform/system_instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/detail/instance_lock.h"
#include "platform/log.h"

namespace platform {
namespace {

bool IsAbsoluteDirectory(const char* path) {
  struct stat status;
  return path != nullptr && path[0] == '/' && stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

namespace detail {

std::string InstanceLockPath(const char* name) {
  if (name == nullptr || name[0] == '\0' || std::strchr(name, '/') != nullptr) return std::string();
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (IsAbsoluteDirectory(runtime)) return std::string(runtime) + "/" + name + ".lock";
  const char* temp = std::getenv("TMPDIR");
  const std::string directory = IsAbsoluteDirectory(temp) ? temp : "/tmp";
  return directory + "/" + name + "-" + std::to_string(getuid()) + ".lock";
}

}  // namespace detail

int TakeInstanceLock(const char* name) {
  const std::string path = detail::InstanceLockPath(name);
  if (path.empty()) return kInstanceLockUnavailable;
  // In a shared temporary directory the name may be taken by another user's
  // file or link: follow no link and accept only a plain file of our own.
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    LogPrintf("instance lock %s: %s", path.c_str(), std::strerror(errno));
    return kInstanceLockUnavailable;
  }
  struct stat status;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != getuid()) {
    LogPrintf("instance lock %s: not a file of this user", path.c_str());
    close(fd);
    return kInstanceLockUnavailable;
  }
  int result = 0;
  while ((result = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (result == 0) return fd;
  const int error = errno;
  close(fd);
  if (error == EWOULDBLOCK) return kInstanceLockHeld;
  LogPrintf("instance lock %s: %s", path.c_str(), std::strerror(error));
  return kInstanceLockUnavailable;
}

void ReleaseInstanceLock(int handle) {
  if (handle >= 0) close(handle);
}

}  // namespace platform
