#pragma once
// The audio device's life and its mixing channels. The caller holds the
// platform lock.

namespace platform::detail {

// Opens SDL_mixer for effects and music, falling back to SDL's silent
// "dummy" driver when no real device opens, so that sounds still play (and
// report playing) for their length. When even that fails, the device stays
// closed and every sound fails to load.
void OpenAudioDevice();

// Deletes every sound and movie (their samples play on the device), then
// closes the device.
void CloseAudioDevice();

bool AudioDeviceOpen();

// While held, the device takes no samples: whatever plays stays where it
// is, and reports playing, until stopped. Holds across closes and opens.
void HoldAudioOutput(bool on);

// A mixing channel of the caller's own until released; -1 when the device
// is closed or no more channels can be had.
int AcquireChannel();

// Halts the channel and gives it back.
void ReleaseChannel(int channel);

}  // namespace platform::detail
