#pragma once
// A movie file as FFmpeg reads it: opened by name once, checked to be a
// regular file of a sane size, and read through that descriptor, so nothing
// else can be put under the name between the check and the reads.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/detail/ffmpeg_handles.h"

namespace platform::detail {

class MovieInput {
 public:
  // Null when path is no regular file of at most kMaxMediaFileBytes (logged
  // by the open) or the I/O context cannot be made.
  static std::unique_ptr<MovieInput> Open(const std::string& path);
  ~MovieInput();
  MovieInput(const MovieInput&) = delete;
  MovieInput& operator=(const MovieInput&) = delete;

  // The context to put into a format context before avformat_open_input; it
  // stays this object's and must outlive the format context.
  AVIOContext* io() const { return io_; }

 private:
  MovieInput(int fd, std::uint64_t size);
  static int Read(void* opaque, std::uint8_t* buffer, int size);
  static std::int64_t Seek(void* opaque, std::int64_t offset, int whence);

  int fd_;
  std::uint64_t size_;
  AVIOContext* io_ = nullptr;
};

}  // namespace platform::detail
