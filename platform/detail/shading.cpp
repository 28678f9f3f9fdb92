#include "platform/detail/shading.h"

#include <algorithm>

namespace platform::detail {
namespace {

// The 8-bit colour of a component with the given number of bits: the
// same fraction of full intensity, rounded down.
constexpr unsigned Widen(unsigned component, int bits) { return component * 255 / ((1u << bits) - 1); }

}  // namespace

Shading::Shading() {
  SetBrightness(255, 255, 255);
  SetOpacity(-1);
}

void Shading::SetBrightness(int red, int green, int blue) {
  red = std::clamp(red, 0, 255);
  green = std::clamp(green, 0, 255);
  blue = std::clamp(blue, 0, 255);
  tinted_ = red != 255 || green != 255 || blue != 255;
  for (unsigned c = 0; c < 32; ++c) {
    red_[c] = static_cast<std::uint16_t>(((Widen(c, 5) * red / 255) >> 3) << 11);
    blue_[c] = static_cast<std::uint16_t>((Widen(c, 5) * blue / 255) >> 3);
  }
  for (unsigned c = 0; c < 64; ++c) {
    green_[c] = static_cast<std::uint16_t>(((Widen(c, 6) * green / 255) >> 2) << 5);
  }
}

void Shading::SetOpacity(int opacity) {
  blended_ = opacity >= 0;
  const unsigned a = static_cast<unsigned>(std::clamp(opacity, 0, 255));
  for (unsigned c = 0; c < 32; ++c) {
    src_red_[c] = src_blue_[c] = static_cast<std::uint16_t>(Widen(c, 5) * a);
    dst_red_[c] = dst_blue_[c] = static_cast<std::uint16_t>(Widen(c, 5) * (255 - a));
  }
  for (unsigned c = 0; c < 64; ++c) {
    src_green_[c] = static_cast<std::uint16_t>(Widen(c, 6) * a);
    dst_green_[c] = static_cast<std::uint16_t>(Widen(c, 6) * (255 - a));
  }
}

Shading& CurrentShading() {
  static Shading shading;
  return shading;
}

}  // namespace platform::detail
