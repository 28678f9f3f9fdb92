#pragma once
// The table of sounds, for the audio device's shut-down.

namespace platform::detail {

// Deletes every sound (the caller holds the platform lock).
void DeleteAllSounds();

}  // namespace platform::detail
