#pragma once
// The one background-music channel: Standard MIDI Files read by path from
// disk and played through SDL_mixer.
#include <SDL_mixer.h>

struct GMusicStateRecord {
  Mix_Music* song;   // the loaded song, or null
  char* lastPath;    // own copy of the path of the last song that loaded
  int state;         // 0 while a song is loaded, -1 when none
};

extern GMusicStateRecord GMusicState;

// Mode 1 loops, any other plays once; a null path replays the last path.
// Only a regular file of at most kMaxMediaFileBytes is read; anything else
// leaves no song (state -1), as a missing file does, with a log line.
void PlayGMusic(const char* path, int mode);
void StopGMusic();
