/*
 * Gives FFmpeg an I/O context whose callbacks read and seek on one open descriptor. The object
 * owns the descriptor, the context and its buffer, and releases all three together.
 */
#include "platform/detail/movie_input.h"

#include <unistd.h>

#include <cerrno>

#include "platform/regular_file.h"

namespace platform::detail {
namespace {

constexpr int kBufferSize = 32 * 1024;

}  // namespace

MovieInput::MovieInput(int fd, std::uint64_t size) : fd_(fd), size_(size) {}

MovieInput::~MovieInput() {
  if (io_ != nullptr) {
    // FFmpeg may have replaced the buffer it was given.
    av_freep(&io_->buffer);
    avio_context_free(&io_);
  }
  ::close(fd_);
}

std::unique_ptr<MovieInput> MovieInput::Open(const std::string& path) {
  std::uint64_t size = 0;
  const int fd = OpenRegularFileToRead(path.c_str(), kMaxMediaFileBytes, &size);
  if (fd < 0) return nullptr;
  // From here the object owns fd, so each later return closes it.
  std::unique_ptr<MovieInput> input(new MovieInput(fd, size));
  auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
  if (buffer == nullptr) return nullptr;
  // The callbacks get the object's own address, which stays the same when the unique_ptr is moved.
  // The zero and the null writer make the context read-only.
  input->io_ = avio_alloc_context(buffer, kBufferSize, 0, input.get(), &MovieInput::Read, nullptr, &MovieInput::Seek);
  if (input->io_ == nullptr) {
    // The buffer belongs to the context only once that exists.
    av_free(buffer);
    return nullptr;
  }
  return input;
}

int MovieInput::Read(void* opaque, std::uint8_t* buffer, int size) {
  const auto* input = static_cast<const MovieInput*>(opaque);
  for (;;) {
    const ssize_t got = ::read(input->fd_, buffer, static_cast<std::size_t>(size));
    if (got > 0) return static_cast<int>(got);
    // FFmpeg expects an end-of-file code here, not a count of 0.
    if (got == 0) return AVERROR_EOF;
    if (errno != EINTR) return AVERROR(errno);
  }
}

std::int64_t MovieInput::Seek(void* opaque, std::int64_t offset, int whence) {
  const auto* input = static_cast<const MovieInput*>(opaque);
  // A size query must leave the file position alone.
  if ((whence & AVSEEK_SIZE) != 0) return static_cast<std::int64_t>(input->size_);
  const off_t position = ::lseek(input->fd_, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
  return position < 0 ? AVERROR(errno) : static_cast<std::int64_t>(position);
}

}  // namespace platform::detail
