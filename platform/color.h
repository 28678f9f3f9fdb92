#pragma once
// Colour values: red, green and blue 0..255 packed as 0xRRGGBB.
#include <cstdint>

namespace platform {

// The colour value of r, g, b (each clamped to 0..255).
int GetColor(int r, int g, int b);

// The RGB565 pixel of a colour value.
constexpr std::uint16_t ColorTo565(int color) {
  const unsigned c = static_cast<unsigned>(color);
  return static_cast<std::uint16_t>(((c >> 8) & 0xF800u) | ((c >> 5) & 0x07E0u) | ((c >> 3) & 0x001Fu));
}

}  // namespace platform
