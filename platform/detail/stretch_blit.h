#pragma once
// Drawing a picture stretched into a rectangle of the back buffer.
#include <cstdint>

#include "platform/detail/movie_brightness.h"

namespace platform::detail {

// Draws the width x height RGB565 picture (rows top-down, width pixels per
// row) stretched over the rectangle from (x1, y1) to (x2, y2), right and
// bottom edges excluded, clipped to the back buffer. Each target pixel takes
// the picture's pixel under its top-left corner, with every colour channel
// multiplied by brightness / 255 (rounded down). An empty rectangle or
// picture draws nothing. The caller holds the platform lock.
void StretchIntoBackBuffer(const std::uint16_t* pixels, int width, int height, int x1, int y1, int x2, int y2,
                           Brightness brightness);

}  // namespace platform::detail
