/*
 * Clamps each channel before packing, so none spills into its neighbour: (300, -5, 16) gives
 * 0xFF0010.
 */
#include "platform/color.h"

#include <algorithm>

namespace platform {

int GetColor(int r, int g, int b) {
  r = std::clamp(r, 0, 255);
  g = std::clamp(g, 0, 255);
  b = std::clamp(b, 0, 255);
  return (r << 16) | (g << 8) | b;
}

}  // namespace platform
