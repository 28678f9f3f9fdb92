#pragma once
// The audio device that sounds, movie sound tracks and music play on. It
// opens with the library's start-up and closes with its end; music is
// loaded and started by the media layer through SDL_mixer itself.

namespace platform {

// Stops the music that plays on the device, if any (the song stays loaded).
void StopMusicPlayback();

}  // namespace platform
