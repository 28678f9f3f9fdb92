#pragma once
// The picture of a movie: the frame that is due at a given time since the
// movie's start, as RGB565 pixels.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/detail/ffmpeg_handles.h"
#include "platform/detail/movie_stream.h"

namespace platform::detail {

class MovieVideo {
 public:
  // Opens the file's video stream at its first frame; null when the file has
  // no video stream or its first frame cannot be decoded and converted.
  static std::unique_ptr<MovieVideo> Open(const std::string& path);

  // Moves on to the last frame whose time is at most ms after the first
  // frame. Returns false once ms has reached the end of the last frame (the
  // movie is over; the last frame stays shown).
  bool ShowFrameAt(std::uint32_t ms);

  // The shown frame's pixels, rows top-down, width() per row; null when the
  // frame could not be converted.
  const std::uint16_t* Pixels();
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  explicit MovieVideo(std::unique_ptr<MovieStream> stream);

  std::uint32_t TimeOf(const AVFrame& frame) const;
  bool Convert();

  std::unique_ptr<MovieStream> stream_;
  FramePtr shown_;
  FramePtr next_;
  bool next_ready_ = false;
  bool at_end_ = false;
  std::int64_t first_pts_ = 0;
  std::uint32_t shown_ms_ = 0;
  std::uint32_t next_ms_ = 0;
  std::uint32_t frame_ms_ = 0;  // how long one frame stays, from the frame rate

  ScalerPtr scaler_;
  std::vector<std::uint16_t> pixels_;
  bool converted_ = false;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace platform::detail
