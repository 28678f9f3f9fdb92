#pragma once
// The sixteen story scripts: one per stage and the ending.
#include "tools/mkdata/studio.h"

namespace mkdata {

void WriteStoryScripts(Studio& studio);

}  // namespace mkdata
