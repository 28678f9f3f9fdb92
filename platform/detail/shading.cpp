/*
 * Stores the clamped brightness and opacity and derives the two flags by which Shading::Apply
 * decides which steps to run.
 */
#include "platform/detail/shading.h"

#include <algorithm>

namespace platform::detail {

void Shading::SetBrightness(int red, int green, int blue) {
  red_ = static_cast<std::uint16_t>(std::clamp(red, 0, 255));
  green_ = static_cast<std::uint16_t>(std::clamp(green, 0, 255));
  blue_ = static_cast<std::uint16_t>(std::clamp(blue, 0, 255));
  tinted_ = red_ != 255 || green_ != 255 || blue_ != 255;
}

void Shading::SetOpacity(int opacity) {
  // Opacity 0 still blends and leaves the destination unchanged.
  blended_ = opacity >= 0;
  opacity_ = static_cast<std::uint16_t>(std::clamp(opacity, 0, 255));
}

Shading& CurrentShading() {
  static Shading shading;
  return shading;
}

}  // namespace platform::detail
