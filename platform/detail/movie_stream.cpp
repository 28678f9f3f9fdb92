#include "platform/detail/movie_stream.h"

#include "platform/detail/ffmpeg_log.h"

namespace platform::detail {

MovieStream::MovieStream(std::unique_ptr<MovieInput> input, FormatPtr format, CodecPtr codec, PacketPtr packet,
                         int index)
    : input_(std::move(input)),
      format_(std::move(format)),
      codec_(std::move(codec)),
      packet_(std::move(packet)),
      index_(index) {}

std::unique_ptr<MovieStream> MovieStream::Open(const std::string& path, AVMediaType type) {
  RouteFfmpegLog();
  // FFmpeg reads the file through the checked descriptor, never by name; the
  // name only helps it guess the format. The input outlives the format.
  std::unique_ptr<MovieInput> input = MovieInput::Open(path);
  if (input == nullptr) return nullptr;
  AVFormatContext* opened = avformat_alloc_context();
  if (opened == nullptr) return nullptr;
  opened->pb = input->io();
  // A failed open frees the context.
  if (avformat_open_input(&opened, path.c_str(), nullptr, nullptr) < 0) return nullptr;
  FormatPtr format(opened);
  if (avformat_find_stream_info(format.get(), nullptr) < 0) return nullptr;
  const AVCodec* decoder = nullptr;
  const int index = av_find_best_stream(format.get(), type, -1, -1, &decoder, 0);
  if (index < 0 || decoder == nullptr) return nullptr;
  CodecPtr codec(avcodec_alloc_context3(decoder));
  if (codec == nullptr) return nullptr;
  if (avcodec_parameters_to_context(codec.get(), format->streams[index]->codecpar) < 0) return nullptr;
  codec->pkt_timebase = format->streams[index]->time_base;
  if (avcodec_open2(codec.get(), decoder, nullptr) < 0) return nullptr;
  PacketPtr packet(av_packet_alloc());
  if (packet == nullptr) return nullptr;
  return std::unique_ptr<MovieStream>(
      new MovieStream(std::move(input), std::move(format), std::move(codec), std::move(packet), index));
}

bool MovieStream::NextFrame(AVFrame* frame) {
  for (;;) {
    const int received = avcodec_receive_frame(codec_.get(), frame);
    if (received == 0) return true;
    if (received != AVERROR(EAGAIN) || draining_) return false;
    if (av_read_frame(format_.get(), packet_.get()) < 0) {
      // The end of the file (or a read error): the decoder gives out the
      // frames it still holds.
      draining_ = true;
      avcodec_send_packet(codec_.get(), nullptr);
      continue;
    }
    if (packet_->stream_index == index_) avcodec_send_packet(codec_.get(), packet_.get());
    av_packet_unref(packet_.get());
  }
}

}  // namespace platform::detail
