/*
 * Does integer colour arithmetic and sends every computed colour through Snap, so that results
 * stay on the RGB565 grid.
 */
#include "tools/mkdata/rgb.h"

#include <algorithm>

namespace mkdata {
namespace {

std::uint8_t SnapChannel(int value, int step) {
  // The top is the highest multiple of step in a byte: 248 for step 8, 252 for step 4. Halves
  // round up, so 100 with step 8 becomes 104, and 255 becomes 248.
  const int top = 256 - step;
  const int clamped = std::clamp(value, 0, top);
  return static_cast<std::uint8_t>(std::min(top, (clamped + step / 2) / step * step));
}

}  // namespace

Rgb Snap(int r, int g, int b) { return Rgb{SnapChannel(r, 8), SnapChannel(g, 4), SnapChannel(b, 8)}; }

bool IsNearBlack(Rgb c) { return c.r < 16 && c.g < 16 && c.b < 16; }

Rgb Scale(Rgb c, int percent) { return Snap(c.r * percent / 100, c.g * percent / 100, c.b * percent / 100); }

Rgb Blend(Rgb a, Rgb b, int percent) {
  auto mix = [percent](int x, int y) { return x + (y - x) * percent / 100; };
  return Snap(mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b));
}

}  // namespace mkdata
