#pragma once
// Colours of the generated pictures. Every colour the builder puts into a
// palette has red and blue a multiple of 8 and green a multiple of 4, so it
// reads back unchanged from a 16-bit (RGB565) screen.
#include <compare>
#include <cstdint>

namespace mkdata {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  auto operator<=>(const Rgb&) const = default;
};

// The RGB565-exact colour nearest to (r, g, b); channels are clamped first.
Rgb Snap(int r, int g, int b);

// True when all three channels are below 16: the media layer lifts such
// colours to (16, 16, 16), so no palette entry may be one.
bool IsNearBlack(Rgb c);

// c with each channel scaled by percent / 100, snapped.
Rgb Scale(Rgb c, int percent);

// The colour percent of the way from a to b, snapped.
Rgb Blend(Rgb a, Rgb b, int percent);

}  // namespace mkdata
