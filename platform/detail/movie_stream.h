#pragma once
// The decoded frames of one stream (the best video or audio stream) of a
// movie file, in presentation order.
#include <memory>
#include <string>

#include "platform/detail/ffmpeg_handles.h"
#include "platform/detail/movie_input.h"

namespace platform::detail {

class MovieStream {
 public:
  // Opens the file's best stream of the type with its decoder; null when the
  // file cannot be read (or is no regular file of a sane size, MovieInput),
  // holds no such stream or has no decoder for it.
  static std::unique_ptr<MovieStream> Open(const std::string& path, AVMediaType type);

  // Decodes the next frame into frame; false at the end of the stream or on
  // an error that ends it. Packets the decoder refuses are skipped.
  bool NextFrame(AVFrame* frame);

  const AVStream* stream() const { return format_->streams[index_]; }
  const AVFormatContext* format() const { return format_.get(); }
  const AVCodecContext* codec() const { return codec_.get(); }

 private:
  MovieStream(std::unique_ptr<MovieInput> input, FormatPtr format, CodecPtr codec, PacketPtr packet, int index);

  std::unique_ptr<MovieInput> input_;  // destroyed after the format that reads it
  FormatPtr format_;
  CodecPtr codec_;
  PacketPtr packet_;
  int index_;
  bool draining_ = false;
};

}  // namespace platform::detail
