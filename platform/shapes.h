#pragma once
// Simple shapes drawn into the draw target, clipped to it.

namespace platform {

// The box from (x1, y1) to (x2, y2), right and bottom edges excluded; filled
// when fill is non-zero, else its one-pixel outline. Returns 0.
int DrawBox(int x1, int y1, int x2, int y2, int color, int fill);

}  // namespace platform
