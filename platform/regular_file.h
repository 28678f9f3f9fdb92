#pragma once
// Opening files by name only when they are regular files. Every name the
// game reads or writes may stand for a FIFO, a device, a directory or a link
// to one of them instead; such a file is never waited on, read or written.
#include <sys/types.h>

#include <cstdint>

namespace platform {

// Songs and movies larger than this are refused.
constexpr std::uint64_t kMaxMediaFileBytes = std::uint64_t{64} << 20;

// Opens path with the open(2) flags given (close-on-exec and no controlling
// terminal added; mode for a file that O_CREAT makes) without waiting for a
// FIFO's other end, and keeps the descriptor only when it refers to a
// regular file, in blocking mode again. Returns the descriptor, or -1 with
// errno set: the open's own error (ENOENT for a missing file or a dangling
// link), or EINVAL for anything but a regular file, which is also logged.
int OpenRegularFile(const char* path, int flags, mode_t mode = 0666);

// Opens path for reading as OpenRegularFile does and also refuses, with
// EFBIG and a log line, a file larger than max_bytes. The size is stored
// when size is given. Returns the descriptor or -1.
int OpenRegularFileToRead(const char* path, std::uint64_t max_bytes, std::uint64_t* size = nullptr);

}  // namespace platform
