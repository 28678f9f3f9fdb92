/*
 * Pairs a picture decoder with a sound chunk on a reserved mixer channel and gives callers an
 * integer handle for the pair. OpenMovie() builds the Movie and puts it in a table; the other
 * handle functions find it there, holding the platform lock throughout. Start() sets off both
 * halves, which then run separately: the mixer plays the sound, while the picture catches up with
 * the clock when Playing() or Draw() is called.
 */
#include "platform/movie.h"

#include <SDL_mixer.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/detail/audio_device.h"
#include "platform/detail/frame_handover.h"
#include "platform/detail/handle_table.h"
#include "platform/detail/lock.h"
#include "platform/detail/movie_sound_track.h"
#include "platform/detail/movie_table.h"
#include "platform/detail/movie_video.h"
#include "platform/detail/blit.h"
#include "platform/detail/draw_target.h"
#include "platform/detail/shading.h"
#include "platform/log.h"
#include "platform/test_trace.h"

namespace platform {
namespace {

constexpr std::size_t kMaxMovies = 64;

// One open movie: its picture, its sound track on a channel of its own, and
// the clock time it started at.
class Movie {
 public:
  Movie(std::string path, std::unique_ptr<detail::MovieVideo> video) : path_(std::move(path)), video_(std::move(video)) {}

  // Freeing the chunk also makes the mixer stop playing it, and this happens before the members
  // go, so track_ still holds the samples. A raw chunk does not own them; only the vector frees
  // them.
  ~Movie() {
    if (channel_ >= 0) detail::ReleaseChannel(channel_);
    if (chunk_ != nullptr) Mix_FreeChunk(chunk_);
  }

  Movie(const Movie&) = delete;
  Movie& operator=(const Movie&) = delete;

  // Decodes the sound track for the open audio device; a movie without one
  // (or without a device) plays silently.
  void LoadSoundTrack() {
    int rate = 0;
    int channels = 0;
    Uint16 format = 0;
    if (!detail::AudioDeviceOpen() || Mix_QuerySpec(&rate, &format, &channels) == 0) return;
    // The mixer does not convert a raw chunk, so the decoder is given the device's own rate and
    // channel count.
    track_ = detail::DecodeSoundTrack(path_, rate, channels);
    // A chunk's length is a 32-bit byte count, so at most 2147483647 two-byte samples fit; a
    // longer track stays silent.
    if (track_.empty() || track_.size() > UINT32_MAX / sizeof(std::int16_t)) return;
    channel_ = detail::AcquireChannel();
    if (channel_ < 0) return;
    // The chunk plays straight from track_, which lives as long as it does.
    chunk_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(track_.data()),
                               static_cast<Uint32>(track_.size() * sizeof(std::int16_t)));
    if (chunk_ == nullptr) LogPrintf("movie: %s", Mix_GetError());
  }

  bool Start() {
    // The first start uses the video OpenMovie() opened; a later one opens the file again to get
    // back to the first frame. The old video is replaced only on success, so after a failure
    // Draw() still has it.
    if (!at_first_frame_) {
      std::unique_ptr<detail::MovieVideo> reopened = detail::MovieVideo::Open(path_);
      if (reopened == nullptr) {
        Stop();
        return false;
      }
      video_ = std::move(reopened);
    }
    at_first_frame_ = false;
    start_ms_ = NowMs();
    playing_ = true;
    if (chunk_ != nullptr) Mix_PlayChannel(channel_, chunk_, 0);
    return true;
  }

  void Stop() {
    playing_ = false;
    if (chunk_ != nullptr) Mix_HaltChannel(channel_);
  }

  // Moves the picture on to the frame due now; a movie past its last frame
  // has ended.
  bool Playing() {
    // A false result counts as the end, and Stop() then also cuts off sound that outlasts the
    // picture.
    if (playing_ && !video_->ShowFrameAt(NowMs() - start_ms_)) Stop();
    return playing_;
  }

  void Draw(int x1, int y1, int x2, int y2) {
    Playing();
    const std::uint16_t* pixels = video_->Pixels();
    if (pixels == nullptr) return;
    detail::StretchPixels(detail::DrawTarget(), x1, y1, x2, y2,
                          detail::ConstPixelView{pixels, video_->width(), video_->height(), video_->width()},
                          false, detail::CurrentShading());
  }

 private:
  std::string path_;
  std::unique_ptr<detail::MovieVideo> video_;
  bool at_first_frame_ = true;  // video_ was opened and not moved on since
  bool playing_ = false;
  std::uint32_t start_ms_ = 0;
  // Must not be resized or replaced while chunk_ exists, which points into it.
  std::vector<std::int16_t> track_;
  // Set only after channel_ is valid, so a non-null chunk_ implies a channel to play on.
  Mix_Chunk* chunk_ = nullptr;
  int channel_ = -1;
};

// The table is not destroyed at exit, so no Movie calls the mixer during static destruction;
// EndAllMovies() empties it instead.
detail::HandleTable<Movie>& Movies() {
  static auto* movies = new detail::HandleTable<Movie>(detail::kMovieHandleTag, kMaxMovies);
  return *movies;
}

}  // namespace

namespace detail {

void EndAllMovies() {
  PlatformGuard guard(PlatformLock());
  Movies().Clear();
}

}  // namespace detail

int OpenMovie(const char* path) {
  detail::ServiceMainThread();
  if (path == nullptr) return -1;
  detail::PlatformGuard guard(detail::PlatformLock());
  std::unique_ptr<detail::MovieVideo> video = detail::MovieVideo::Open(path);
  if (video == nullptr) {
    LogPrintf("movie: can't open '%s'", path);
    test::Trace("movie %s fail", path);
    return -1;
  }
  test::Trace("movie %s ok", path);
  auto movie = std::make_unique<Movie>(path, std::move(video));
  movie->LoadSoundTrack();
  // With the table full the handle is negative, and the movie is destroyed again with its chunk
  // and channel.
  const int handle = Movies().Insert(std::move(movie));
  if (handle < 0) LogPrintf("movie: all %zu movies are open", kMaxMovies);
  return handle;
}

int StartMovie(int movie) {
  detail::PlatformGuard guard(detail::PlatformLock());
  Movie* found = Movies().Find(movie);
  if (found == nullptr) return -1;
  return found->Start() ? 0 : -1;
}

int StopMovie(int movie) {
  detail::PlatformGuard guard(detail::PlatformLock());
  Movie* found = Movies().Find(movie);
  if (found == nullptr) return -1;
  found->Stop();
  return 0;
}

int MoviePlaying(int movie) {
  detail::PlatformGuard guard(detail::PlatformLock());
  Movie* found = Movies().Find(movie);
  if (found == nullptr) return -1;
  return found->Playing() ? 1 : 0;
}

int DrawMovieStretched(int x1, int y1, int x2, int y2, int movie) {
  detail::PlatformGuard guard(detail::PlatformLock());
  Movie* found = Movies().Find(movie);
  if (found == nullptr) return -1;
  found->Draw(x1, y1, x2, y2);
  return 0;
}

int DeleteMovie(int movie) {
  detail::PlatformGuard guard(detail::PlatformLock());
  return Movies().Erase(movie) ? 0 : -1;
}

}  // namespace platform
