#pragma once
// The three things the media layer reads of the game: the archive slot of
// "data.lib" (declared with the archive front end), the saved options and
// the game's sound table. The game defines them.

struct GameOptionsRecord {
  int soundOff;      // 1: no sound effects and no music
  int movieOff;      // 1: no special-shot movies
  int fullScreen;    // 1: full screen, 0: window
};

extern GameOptionsRecord GameOptions;

constexpr int kSoundTableSize = 12;
extern int SoundTable[kSoundTableSize];
