#pragma once
// Hand-drawn digit glyphs for cells too small for the TrueType face: a 3 x 5
// face for the cell-number labels and a 5 x 7 face for the 8-pixel readouts.
#include <string_view>

#include "tools/mkdata/canvas.h"

namespace mkdata {

// Digits in the 3 x 5 face with one blank column between them.
Mask TinyText(std::string_view digits);

// One 5 x 7 glyph: '0'..'9', '-' or '+'.
Mask SmallGlyph(char c);

}  // namespace mkdata
