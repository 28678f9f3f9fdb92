#pragma once
// The sixteen story scripts: one per stage and the ending.
#include "tools/mkdata/studio.h"

namespace mkdata {

// Each script under its member name, in stage order, the ending last.
std::vector<Member> StoryScripts();

void WriteStoryScripts(Studio& studio);

}  // namespace mkdata
