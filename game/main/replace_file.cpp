#include "game/main/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/regular_file.h"

namespace {

// Writes size bytes at offset; 0 or the errno of the failed write.
int WriteAt(int fd, const unsigned char* data, std::size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t written = pwrite(fd, data, size, offset);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += written;
    offset += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

// Reads size bytes from the start; 0 or an errno (EIO for a file that ends
// before them).
int ReadStart(int fd, unsigned char* data, std::size_t size) {
  off_t offset = 0;
  while (size > 0) {
    const ssize_t got = pread(fd, data, size, offset);
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) return EIO;
    data += got;
    offset += got;
    size -= static_cast<std::size_t>(got);
  }
  return 0;
}

// Writes, flushes and closes fd; the first failure wins.
int WriteAndClose(int fd, const void* data, std::size_t size) {
  int error = WriteAt(fd, static_cast<const unsigned char*>(data), size, 0);
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

// Overwrites the file with data and cuts it to their size. The old bytes
// that the new ones cover are kept first, and the old contents put back
// (those bytes, the old length) when a step fails: a full disk or a size
// limit must not leave a cut file. A file that this call made is removed
// again instead.
int WriteInPlace(const char* path, const void* data, std::size_t size) {
  bool created = false;
  int fd = platform::OpenRegularFile(path, O_RDWR | O_NOFOLLOW);
  if (fd < 0 && errno == ENOENT) {
    fd = platform::OpenRegularFile(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW);
    created = fd >= 0;
  }
  if (fd < 0) return errno;
  struct stat status {};
  int error = fstat(fd, &status) != 0 ? errno : 0;
  std::vector<unsigned char> old;
  if (error == 0) {
    old.resize(std::min(static_cast<std::size_t>(status.st_size), size));
    error = ReadStart(fd, old.data(), old.size());
  }
  if (error != 0) {
    close(fd);
    return error;
  }
  error = WriteAt(fd, static_cast<const unsigned char*>(data), size, 0);
  if (error == 0 && ftruncate(fd, static_cast<off_t>(size)) != 0) error = errno;
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (error != 0 && created) {
    unlink(path);
  } else if (error != 0) {
    // Best effort: the old bytes lie within the old length, so putting them
    // back needs no room that the failed write did not find.
    WriteAt(fd, old.data(), old.size(), 0);
    if (ftruncate(fd, status.st_size) == 0) fsync(fd);
  }
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace

int ReplaceFile(const char* path, const void* data, std::size_t size) {
  const std::string temporary = std::string(path) + ".tmp";
  // A file left by an interrupted write, or anything planted under the name,
  // goes first; O_EXCL and O_NOFOLLOW then make sure that the file written is
  // a new one of our own, not a link's target.
  unlink(temporary.c_str());
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return WriteInPlace(path, data, size);
  int error = WriteAndClose(fd, data, size);
  if (error == 0 && std::rename(temporary.c_str(), path) != 0) error = errno;
  if (error != 0) unlink(temporary.c_str());
  return error;
}
