#pragma once
// The story scenes' window movie, "data/mov/adv_01.mpg": a tank glows into
// its transformed colour inside widening rings.
#include "tools/mkdata/canvas.h"
#include "tools/mkdata/fonts.h"

namespace mkdata {

constexpr int kStoryMovieFrames = 40;

// Paints one frame over the whole canvas.
void PaintStoryMovie(Canvas& c, Fonts& fonts, int frame);

}  // namespace mkdata
