#pragma once
// Sound effects made from WAV file images in memory and played on the audio
// device, each on a mixing channel of its own.
#include <cstddef>

namespace platform {

enum class SoundPlayback {
  kOnce,  // once, in the background
  kLoop,  // from the beginning again whenever it ends, until stopped
};

// Makes a sound from the WAV file image of size bytes: uncompressed PCM of 8
// or 16 bits, mono or stereo. The samples are copied, so the caller may free
// or change the image afterwards. Returns the sound's handle, or -1 for a
// malformed image, a format that is not played, or when the audio device is
// not open (the library has not started).
int CreateSoundFromWav(const void* image, std::size_t size);

// Plays the sound from its beginning, also when it is already playing.
// Returns 0, or -1 for a handle that names no sound or when the mixer
// refuses to play it.
int PlaySound(int sound, SoundPlayback playback);

// Stops the sound. Returns 0, or -1 for a handle that names no sound.
int StopSound(int sound);

// 1 while the sound plays, 0 when it does not (a once-played sound that has
// ended), -1 for a handle that names no sound.
int SoundPlaying(int sound);

// Stops and deletes the sound; its handle names no sound afterwards.
// Returns 0, or -1 for a handle that names no sound.
int DeleteSound(int sound);

}  // namespace platform
