#pragma once
// What each of the fifteen stages is made of: its story script, terrain,
// background and music, who may play it, whom it sends, its garage and its
// shot limit.
#include "game/main/save_data.h"

struct StageInfoRecord {
  const char* script;      // story-script member played before the character select
  const char* terrain;     // terrain image member
  const char* background;  // background image member
  const char* music;       // music file looped during the battle
  const char* playable;    // '1' per character type 0..3 that may be chosen
  const char* enemies;     // one computer enemy per character, the digit its tank type
  const char* garage;      // empty: no garage; else its length is the number of big items offered
  const char* turnLimit;   // decimal number of shots the player may fire; empty: no limit
};

extern const StageInfoRecord StageInfo[kStageCount];
