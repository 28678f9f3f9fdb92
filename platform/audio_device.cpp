/*
 * Opens and closes the one SDL_mixer device and lends out its mixing channels. Opening picks a
 * sound font, tries the real driver and then the silent one, and sizes the table of taken
 * channels; acquiring and releasing work on that table until closing clears it. All of this shares
 * one Device record, guarded by the platform lock, which the open and close functions take
 * themselves.
 */
#include "platform/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/detail/audio_device.h"
#include "platform/detail/lock.h"
#include "platform/detail/movie_table.h"
#include "platform/detail/sound_table.h"
#include "platform/log.h"

namespace platform {
namespace detail {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSamples = 1024;

// General MIDI sound fonts of the Debian packages, best first: the system's
// chosen default, then fluid-soundfont-gm, then the small timgm6mb-soundfont.
constexpr const char* kSoundFonts[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
};

struct Device {
  bool open = false;
  // Kept apart from open, so that a hold requested while the device is closed takes effect at the
  // next open.
  bool held = false;
  std::vector<bool> channel_taken;
};

Device& State() {
  static Device device;
  return device;
}

// Gives the MIDI player a sound font unless the user named fonts with
// SDL_mixer's own SDL_SOUNDFONTS.
void ChooseSoundFont() {
  const char* named = std::getenv("SDL_SOUNDFONTS");
  if (named != nullptr && *named != '\0') return;
  // Opening each file tests whether it is there and readable; the first that opens becomes the
  // font.
  for (const char* font : kSoundFonts) {
    SDL_RWops* file = SDL_RWFromFile(font, "rb");
    if (file == nullptr) continue;
    SDL_RWclose(file);
    Mix_SetSoundFonts(font);
    return;
  }
  LogPrintf("audio: no General MIDI sound font found");
}

bool TryOpen() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogPrintf("audio: %s", SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, kOutputChannels, kChunkSamples) == 0) return true;
  LogPrintf("audio: %s", Mix_GetError());
  // Undoes the successful init above, so that the next attempt starts the audio subsystem afresh
  // and reads the driver hint again.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

// Pauses or resumes the device SDL_mixer plays on. SDL_mixer keeps its
// device's id to itself, but it is the only audio device open, and SDL's
// ids of open devices are small numbers from 2 on.
void PauseOutput(bool on) {
  constexpr SDL_AudioDeviceID kLastDeviceId = 64;
  for (SDL_AudioDeviceID id = 1; id <= kLastDeviceId; ++id) {
    // SDL reports an id that is not open as stopped, so the scan skips it. A paused device is not
    // stopped, which lets the same test find it again for resuming.
    if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) SDL_PauseAudioDevice(id, on ? 1 : 0);
  }
}

}  // namespace

void OpenAudioDevice() {
  PlatformGuard guard(PlatformLock());
  Device& device = State();
  if (device.open) return;
  ChooseSoundFont();
  // A missing MIDI player is only logged, since sound effects can play without it.
  if ((Mix_Init(MIX_INIT_MID) & MIX_INIT_MID) == 0) LogPrintf("audio: no MIDI player: %s", Mix_GetError());
  bool opened = TryOpen();
  if (!opened) {
    LogPrintf("audio: no audio device opens; using the silent driver");
    // The override priority beats a driver named in the environment. The hint is reset after the
    // attempt, so a later open tries the real driver first again.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    opened = TryOpen();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
  if (!opened) {
    Mix_Quit();
    return;
  }
  // An argument of -1 changes nothing and returns the current number of channels, so the table
  // starts at the mixer's own size.
  device.channel_taken.assign(static_cast<std::size_t>(Mix_AllocateChannels(-1)), false);
  device.open = true;
  if (device.held) PauseOutput(true);
}

void CloseAudioDevice() {
  PlatformGuard guard(PlatformLock());
  // Both calls come before the open check and before the mixer closes, so sounds and movies go
  // even when no device is open.
  DeleteAllSounds();
  EndAllMovies();
  Device& device = State();
  if (!device.open) return;
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device.channel_taken.clear();
  device.open = false;
}

bool AudioDeviceOpen() { return State().open; }

void HoldAudioOutput(bool on) {
  Device& device = State();
  device.held = on;
  if (device.open) PauseOutput(on);
}

int AcquireChannel() {
  Device& device = State();
  if (!device.open) return -1;
  std::vector<bool>& taken = device.channel_taken;
  std::size_t channel = 0;
  while (channel < taken.size() && taken[channel]) ++channel;
  if (channel == taken.size()) {
    // Doubles the channels when all are taken: with 8 in use the mixer and the table grow to 16,
    // and channel 8, the first new one, is returned. An empty table grows to 8.
    const int wanted = static_cast<int>(std::max<std::size_t>(8, taken.size() * 2));
    if (Mix_AllocateChannels(wanted) != wanted) {
      LogPrintf("audio: cannot have %d mixing channels", wanted);
      return -1;
    }
    taken.resize(static_cast<std::size_t>(wanted), false);
  }
  taken[channel] = true;
  return static_cast<int>(channel);
}

void ReleaseChannel(int channel) {
  Device& device = State();
  if (!device.open || channel < 0 || static_cast<std::size_t>(channel) >= device.channel_taken.size()) return;
  // Halted before it is marked free, so the next owner does not get a channel that is still
  // playing.
  Mix_HaltChannel(channel);
  device.channel_taken[static_cast<std::size_t>(channel)] = false;
}

}  // namespace detail

void StopMusicPlayback() {
  detail::PlatformGuard guard(detail::PlatformLock());
  if (detail::AudioDeviceOpen()) Mix_HaltMusic();
}

}  // namespace platform
