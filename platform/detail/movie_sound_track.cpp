/*
 * Decodes a movie's audio stream frame by frame and converts each frame to the wanted rate and
 * channel count, growing one sample vector. The resampler is set up once from the opened codec,
 * before the first frame, and is flushed after the last.
 */
#include "platform/detail/movie_sound_track.h"

#include <memory>

#include "platform/detail/ffmpeg_handles.h"
#include "platform/detail/movie_stream.h"
#include "platform/log.h"

namespace platform::detail {
namespace {

ResamplerPtr MakeResampler(const AVCodecContext& codec, int rate, int channels) {
  AVChannelLayout out_layout{};
  AVChannelLayout in_layout{};
  av_channel_layout_default(&out_layout, channels);
  SwrContext* made = nullptr;
  // The layout is copied because the codec is const here; both local layouts are released whether
  // or not the set-up worked.
  int set = av_channel_layout_copy(&in_layout, &codec.ch_layout);
  if (set >= 0) {
    set = swr_alloc_set_opts2(&made, &out_layout, AV_SAMPLE_FMT_S16, rate, &in_layout, codec.sample_fmt,
                              codec.sample_rate, 0, nullptr);
  }
  av_channel_layout_uninit(&in_layout);
  av_channel_layout_uninit(&out_layout);
  ResamplerPtr resampler(made);
  // set is tested first, so swr_init is not reached with the null context of a failed set-up.
  if (set < 0 || swr_init(resampler.get()) < 0) return nullptr;
  return resampler;
}

// Appends what the resampler makes of the frame's samples (a null frame
// flushes what it still holds).
bool Append(SwrContext* resampler, const AVFrame* frame, int channels, std::vector<std::int16_t>& samples) {
  const int in_samples = frame != nullptr ? frame->nb_samples : 0;
  // This is an upper bound on the output, so the vector is grown to it first and cut to the real
  // count afterwards. With room for 1100 stereo samples and 1024 made, it grows by 2200 values and
  // ends 2048 longer.
  const int room = swr_get_out_samples(resampler, in_samples);
  if (room < 0) return false;
  const std::size_t start = samples.size();
  samples.resize(start + static_cast<std::size_t>(room) * static_cast<std::size_t>(channels));
  // The output format is interleaved, so one plane pointer is enough.
  std::uint8_t* out = reinterpret_cast<std::uint8_t*>(samples.data() + start);
  const int made = swr_convert(resampler, &out, room, frame != nullptr ? const_cast<const std::uint8_t**>(frame->extended_data) : nullptr,
                               in_samples);
  if (made < 0) {
    // A failed conversion leaves the vector as it was before the call.
    samples.resize(start);
    return false;
  }
  samples.resize(start + static_cast<std::size_t>(made) * static_cast<std::size_t>(channels));
  return true;
}

}  // namespace

std::vector<std::int16_t> DecodeSoundTrack(const std::string& path, int rate, int channels) {
  std::vector<std::int16_t> samples;
  std::unique_ptr<MovieStream> stream = MovieStream::Open(path, AVMEDIA_TYPE_AUDIO);
  if (stream == nullptr) return samples;
  ResamplerPtr resampler = MakeResampler(*stream->codec(), rate, channels);
  FramePtr frame(av_frame_alloc());
  // Also reached when the stream's format has no usable conversion; the result is then empty.
  if (resampler == nullptr || frame == nullptr) {
    LogPrintf("movie: cannot convert the sound track of '%s'", path.c_str());
    return samples;
  }
  const AVCodecContext& codec = *stream->codec();
  while (stream->NextFrame(frame.get())) {
    // The resampler was set up for the stream's format; a frame in another
    // one is left out rather than read wrongly.
    const bool same_format = frame->format == codec.sample_fmt && frame->sample_rate == codec.sample_rate &&
                             frame->ch_layout.nb_channels == codec.ch_layout.nb_channels;
    // A skipped frame counts as appended, so it does not end the decoding; a failed conversion
    // discards the whole track.
    const bool appended = !same_format || Append(resampler.get(), frame.get(), channels, samples);
    av_frame_unref(frame.get());
    if (!appended) {
      LogPrintf("movie: cannot convert the sound track of '%s'", path.c_str());
      return {};
    }
  }
  // Rate conversion holds back some samples, which would be missing from the end without this
  // flush. Its failure keeps what was decoded.
  Append(resampler.get(), nullptr, channels, samples);
  return samples;
}

}  // namespace platform::detail
