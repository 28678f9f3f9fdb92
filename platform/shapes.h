#pragma once
// Simple shapes drawn into the draw target, clipped to it, in a colour
// value (0xRRGGBB, see GetColor) that goes through the draw brightness and
// the blend mode like every other draw.

namespace platform {

// The box from (x1, y1) to (x2, y2), right and bottom edges excluded; filled
// when fill is non-zero, else its one-pixel outline. Returns 0.
int DrawBox(int x1, int y1, int x2, int y2, int color, int fill);

// The straight line from (x1, y1) to (x2, y2), both end points included:
// one pixel per step along the longer axis, the other coordinate rounded
// to the nearest pixel (halves away from the start). Returns 0.
int DrawLine(int x1, int y1, int x2, int y2, int color);

// The single pixel (x, y). Returns 0.
int DrawPixel(int x, int y, int color);

}  // namespace platform
