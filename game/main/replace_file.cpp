#include "game/main/replace_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

int WriteAll(int fd, const unsigned char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

// Writes, flushes and closes fd; the first failure wins.
int WriteAndClose(int fd, const void* data, std::size_t size) {
  int error = WriteAll(fd, static_cast<const unsigned char*>(data), size);
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

int OpenForWriting(const char* path) {
  return open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

}  // namespace

int ReplaceFile(const char* path, const void* data, std::size_t size) {
  const std::string temporary = std::string(path) + ".tmp";
  const int fd = OpenForWriting(temporary.c_str());
  if (fd < 0) {
    const int target = OpenForWriting(path);
    if (target < 0) return errno;
    return WriteAndClose(target, data, size);
  }
  int error = WriteAndClose(fd, data, size);
  if (error == 0 && std::rename(temporary.c_str(), path) != 0) error = errno;
  if (error != 0) unlink(temporary.c_str());
  return error;
}
