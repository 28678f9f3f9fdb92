/*
 * Opens a file first and judges it afterwards: fstat() asks about the descriptor already held, so
 * the answer fits the file opened even if the name changes meanwhile. Both public functions go
 * through OpenChecked() and return a descriptor the caller must close; a file rejected after
 * opening is closed by Refuse().
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/log.h"

namespace platform {
namespace {

// Closes fd and leaves error in errno.
int Refuse(int fd, int error) {
  ::close(fd);
  // Set after close(), which may change errno itself.
  errno = error;
  return -1;
}

// OpenRegularFile, also giving the file's status.
int OpenChecked(const char* path, int flags, mode_t mode, struct stat* status) {
  int fd = -1;
  do {
    // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer.
    fd = ::open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  if (::fstat(fd, status) != 0) return Refuse(fd, errno);
  if (!S_ISREG(status->st_mode)) {
    LogPrintf("'%s' is not a regular file", path);
    return Refuse(fd, EINVAL);
  }
  // The flags are read first so that clearing O_NONBLOCK keeps the others, such as O_APPEND.
  const int status_flags = ::fcntl(fd, F_GETFL);
  if (status_flags == -1 || ::fcntl(fd, F_SETFL, status_flags & ~O_NONBLOCK) == -1) return Refuse(fd, errno);
  return fd;
}

}  // namespace

int OpenRegularFile(const char* path, int flags, mode_t mode) {
  struct stat status {};
  return OpenChecked(path, flags, mode, &status);
}

int OpenRegularFileToRead(const char* path, std::uint64_t max_bytes, std::uint64_t* size) {
  struct stat status {};
  const int fd = OpenChecked(path, O_RDONLY, 0, &status);
  if (fd < 0) return -1;
  const auto bytes = static_cast<std::uint64_t>(status.st_size);
  if (bytes > max_bytes) {
    LogPrintf("'%s' is larger than %llu bytes", path, static_cast<unsigned long long>(max_bytes));
    return Refuse(fd, EFBIG);
  }
  if (size != nullptr) *size = bytes;
  return fd;
}

}  // namespace platform
