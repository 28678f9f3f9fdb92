/*
 * Plays a video stream against a clock in milliseconds that the caller supplies. Two frames are
 * held: the shown one and the next, decoded ahead so that its time can be compared with the clock.
 * Conversion to 16-bit pixels waits until the pixels are asked for, so frames passed over to catch
 * up are not converted.
 */
#include "platform/detail/movie_video.h"

#include <algorithm>
#include <utility>

namespace platform::detail {
namespace {

constexpr AVRational kMilliseconds{1, 1000};

}  // namespace

MovieVideo::MovieVideo(std::unique_ptr<MovieStream> stream)
    : stream_(std::move(stream)), shown_(av_frame_alloc()), next_(av_frame_alloc()) {}

std::unique_ptr<MovieVideo> MovieVideo::Open(const std::string& path) {
  std::unique_ptr<MovieStream> stream = MovieStream::Open(path, AVMEDIA_TYPE_VIDEO);
  if (stream == nullptr) return nullptr;
  std::unique_ptr<MovieVideo> video(new MovieVideo(std::move(stream)));
  if (video->shown_ == nullptr || video->next_ == nullptr) return nullptr;
  // The first frame is decoded at once: its time stamp becomes time zero, and a file without a
  // decodable frame is refused.
  if (!video->stream_->NextFrame(video->shown_.get())) return nullptr;
  const std::int64_t pts = video->shown_->best_effort_timestamp;
  video->first_pts_ = pts != AV_NOPTS_VALUE ? pts : 0;
  const AVRational rate = av_guess_frame_rate(const_cast<AVFormatContext*>(video->stream_->format()),
                                              const_cast<AVStream*>(video->stream_->stream()), video->shown_.get());
  if (rate.num > 0 && rate.den > 0) {
    // The length of one frame, rounded to whole milliseconds: 25 frames a second give 40,
    // 30000/1001 give 33.
    video->frame_ms_ = static_cast<std::uint32_t>(av_rescale_q(1, av_inv_q(rate), kMilliseconds));
  }
  // Converting now sets the width and height, and refuses a movie whose frames cannot be
  // converted.
  if (video->Pixels() == nullptr) return nullptr;
  return video;
}

std::uint32_t MovieVideo::TimeOf(const AVFrame& frame) const {
  // A frame without a time stamp, or one that would go back in time, follows
  // the frame before it by one frame's length.
  const std::int64_t pts = frame.best_effort_timestamp;
  if (pts == AV_NOPTS_VALUE || pts < first_pts_) return shown_ms_ + frame_ms_;
  // With a time base of 1/90000, a stamp 9000 after the first gives 100 ms.
  const std::int64_t ms = av_rescale_q(pts - first_pts_, stream_->stream()->time_base, kMilliseconds);
  // The lower bound keeps time from running backwards: a stamp earlier than the shown frame's gets
  // the shown frame's time.
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(ms, shown_ms_, UINT32_MAX));
}

bool MovieVideo::ShowFrameAt(std::uint32_t ms) {
  for (;;) {
    if (!next_ready_) {
      if (at_end_) break;
      if (!stream_->NextFrame(next_.get())) {
        at_end_ = true;
        break;
      }
      next_ready_ = true;
      next_ms_ = TimeOf(*next_);
    }
    // The next frame is not due yet and stays ready for a later call.
    if (next_ms_ > ms) break;
    // The swap reuses both frame objects; the old picture is then released so that next_ can be
    // decoded into again.
    std::swap(shown_, next_);
    av_frame_unref(next_.get());
    shown_ms_ = next_ms_;
    next_ready_ = false;
    converted_ = false;
  }
  // The last frame stays up for its own length: shown at 1000 with 40 ms, it returns true at 1039
  // and false at 1040. The sum is 64-bit so that it cannot wrap.
  return !(at_end_ && std::uint64_t{ms} >= std::uint64_t{shown_ms_} + frame_ms_);
}

const std::uint16_t* MovieVideo::Pixels() {
  if (!converted_) converted_ = Convert();
  return converted_ ? pixels_.data() : nullptr;
}

bool MovieVideo::Convert() {
  const AVFrame& frame = *shown_;
  if (frame.width <= 0 || frame.height <= 0) return false;
  // release() gives up the old scaler because the call either reuses it or frees it; keeping it
  // owned would free it twice.
  scaler_.reset(sws_getCachedContext(scaler_.release(), frame.width, frame.height,
                                     static_cast<AVPixelFormat>(frame.format), frame.width, frame.height,
                                     AV_PIX_FMT_RGB565, SWS_BILINEAR, nullptr, nullptr, nullptr));
  if (scaler_ == nullptr) return false;
  pixels_.resize(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height));
  std::uint8_t* planes[4] = {reinterpret_cast<std::uint8_t*>(pixels_.data()), nullptr, nullptr, nullptr};
  // Two bytes per pixel with no padding: a 640-pixel row takes 1280 bytes.
  const int pitches[4] = {frame.width * 2, 0, 0, 0};
  sws_scale(scaler_.get(), frame.data, frame.linesize, 0, frame.height, planes, pitches);
  width_ = frame.width;
  height_ = frame.height;
  return true;
}

}  // namespace platform::detail
