#pragma once
// The blitters: every pixel that reaches the draw target passes through
// one of these, shaded and blended as the given state asks.
#include <cstdint>

#include "platform/detail/pixel_view.h"
#include "platform/detail/shading.h"

namespace platform::detail {

// While set (a test seam), the blitters draw nothing; everything else
// about graphs, locks and kept images stays as it is.
extern bool g_skip_drawing;

// Copies the source view into the destination view; when keyed, source
// pixels 0x0000 (the transparent colour) leave the destination as it is.
void BlitPixels(const BlitRegion<std::uint16_t>& region, bool keyed, const Shading& shading);

// Draws a coverage mask: 0 leaves the destination, 1 puts the edge pixel,
// 2 the body pixel (both before shading).
void BlitMask(const BlitRegion<std::uint8_t>& region, std::uint16_t body, std::uint16_t edge,
              const Shading& shading);

// Fills the view with one pixel (before shading).
void FillPixels(PixelView view, std::uint16_t pixel, const Shading& shading);

// Draws the whole source scaled into the rectangle from (x1, y1) to
// (x2, y2) of target, right and bottom edges excluded, by nearest
// neighbour: target pixel (x, y) shows source pixel
// ((x - x1) x source width / (x2 - x1), (y - y1) x source height / (y2 - y1)).
void StretchPixels(PixelView target, int x1, int y1, int x2, int y2, ConstPixelView source, bool keyed,
                   const Shading& shading);

}  // namespace platform::detail
