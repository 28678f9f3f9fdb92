/*
 * Turns WAV images into mixer chunks and ties each to a channel reserved for as long as the sound
 * exists. CreateSoundFromWav() checks the image, loads it, reserves the channel and only then
 * stores the pair in the handle table. Playing, stopping and querying look the handle up under the
 * platform lock and act on that one channel, so sounds do not cut each other off.
 */
#include "platform/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>
#include <cstdint>
#include <memory>

#include "platform/detail/audio_device.h"
#include "platform/detail/frame_handover.h"
#include "platform/detail/handle_table.h"
#include "platform/detail/lock.h"
#include "platform/detail/sound_table.h"
#include "platform/detail/wav_image.h"
#include "platform/log.h"

namespace platform {
namespace {

constexpr std::size_t kMaxSounds = 4096;

// A mixer chunk (samples converted to the device's format) and the channel
// it always plays on.
class Sound {
 public:
  Sound(Mix_Chunk* chunk, int channel) : chunk_(chunk), channel_(channel) {}
  ~Sound() {
    detail::ReleaseChannel(channel_);
    // Frees a chunk that may still be playing; the mixer stops it first.
    Mix_FreeChunk(chunk_);
  }
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  Mix_Chunk* chunk() const { return chunk_; }
  int channel() const { return channel_; }

 private:
  Mix_Chunk* chunk_;
  // Not negative for a stored sound, which matters because the mixer takes -1 as any free channel
  // when playing and as all channels when halting.
  int channel_;
};

detail::HandleTable<Sound>& Sounds() {
  static auto* sounds = new detail::HandleTable<Sound>(detail::kSoundHandleTag, kMaxSounds);
  return *sounds;
}

}  // namespace

namespace detail {

// Takes no lock, unlike the handle functions below, so the caller has to hold it.
void DeleteAllSounds() { Sounds().Clear(); }

}  // namespace detail

int CreateSoundFromWav(const void* image, std::size_t size) {
  detail::ServiceMainThread();
  detail::PlatformGuard guard(detail::PlatformLock());
  if (!detail::AudioDeviceOpen()) return -1;
  const auto* bytes = static_cast<const std::uint8_t*>(image);
  const std::optional<detail::WavLayout> layout = detail::ReadWavLayout(bytes, size);
  // The INT_MAX limit is there because SDL_RWFromConstMem() takes its size as an int.
  if (!layout || layout->used_size > static_cast<std::size_t>(INT_MAX)) {
    LogPrintf("sound: not a PCM WAV image of 8 or 16 bits, mono or stereo (%zu bytes)", size);
    return -1;
  }
  // The mixer sees only the checked bytes, up to the end of the samples.
  SDL_RWops* source = SDL_RWFromConstMem(bytes, static_cast<int>(layout->used_size));
  // The 1 makes the mixer close source, also when loading fails.
  Mix_Chunk* chunk = source != nullptr ? Mix_LoadWAV_RW(source, 1) : nullptr;
  if (chunk == nullptr) {
    LogPrintf("sound: %s", Mix_GetError());
    return -1;
  }
  const int channel = detail::AcquireChannel();
  if (channel < 0) {
    // No Sound owns the chunk yet, so it must be freed by hand here.
    Mix_FreeChunk(chunk);
    return -1;
  }
  // From here the Sound owns chunk and channel, and its destructor gives both back if the table is
  // full.
  const int handle = Sounds().Insert(std::make_unique<Sound>(chunk, channel));
  if (handle < 0) LogPrintf("sound: all %zu sounds are in use", kMaxSounds);
  return handle;
}

int PlaySound(int sound, SoundPlayback playback) {
  detail::PlatformGuard guard(detail::PlatformLock());
  const Sound* found = Sounds().Find(sound);
  if (found == nullptr) return -1;
  // Playing on the sound's own channel cuts off what it played before, so a
  // playing sound starts again from its beginning.
  const int loops = playback == SoundPlayback::kLoop ? -1 : 0;
  if (Mix_PlayChannel(found->channel(), found->chunk(), loops) < 0) {
    LogPrintf("sound: %s", Mix_GetError());
    return -1;
  }
  return 0;
}

int StopSound(int sound) {
  detail::PlatformGuard guard(detail::PlatformLock());
  const Sound* found = Sounds().Find(sound);
  if (found == nullptr) return -1;
  Mix_HaltChannel(found->channel());
  return 0;
}

int SoundPlaying(int sound) {
  detail::PlatformGuard guard(detail::PlatformLock());
  const Sound* found = Sounds().Find(sound);
  if (found == nullptr) return -1;
  return Mix_Playing(found->channel()) != 0 ? 1 : 0;
}

int DeleteSound(int sound) {
  detail::PlatformGuard guard(detail::PlatformLock());
  return Sounds().Erase(sound) ? 0 : -1;
}

}  // namespace platform
