#pragma once
// The background music: eleven short General MIDI tunes, each looping after
// a few bars (title, character select, six stage themes, clear, ending,
// continue).
#include <vector>

#include "tools/mkdata/studio.h"

namespace mkdata {

// One member per music file, named by its path in the game directory.
std::vector<Member> ComposeMusic();

}  // namespace mkdata
