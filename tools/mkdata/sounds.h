#pragma once
// The sound members: the game's sound table, the tanks' sounds and the story
// voices, each synthesised and recognisably different from the others.
#include "tools/mkdata/studio.h"

namespace mkdata {

void MakeSounds(Studio& studio);

}  // namespace mkdata
