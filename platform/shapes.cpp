/*
 * Draws boxes, lines and pixels by way of two helpers, FillRect() for areas and PutPixel() for
 * single points. Both clip to the draw target and apply the current shading, so the public
 * functions can pass coordinates that lie outside it. The helpers take no lock; the public
 * functions hold it across the whole shape.
 */
#include "platform/shapes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/color.h"
#include "platform/detail/blit.h"
#include "platform/detail/draw_target.h"
#include "platform/detail/lock.h"
#include "platform/detail/shading.h"

namespace platform {
namespace {

void FillRect(int x1, int y1, int x2, int y2, std::uint16_t pixel) {
  const detail::PixelView target = detail::DrawTarget();
  const int left = std::max(x1, 0);
  const int top = std::max(y1, 0);
  const int right = std::min(x2, target.width);
  const int bottom = std::min(y2, target.height);
  if (left >= right || top >= bottom) return;
  detail::FillPixels(target.Subregion(left, top, right - left, bottom - top), pixel, detail::CurrentShading());
}

void PutPixel(long long x, long long y, std::uint16_t pixel) {
  const detail::PixelView target = detail::DrawTarget();
  if (x < 0 || y < 0 || x >= target.width || y >= target.height) return;
  std::uint16_t& d = target.Row(static_cast<int>(y))[x];
  // The shading is given the pixel already there, so drawing a point twice in one shape could
  // shade it twice.
  d = detail::CurrentShading().Apply(pixel, d);
}

}  // namespace

int DrawBox(int x1, int y1, int x2, int y2, int color, int fill) {
  detail::PlatformGuard guard(detail::PlatformLock());
  const std::uint16_t pixel = ColorTo565(color);
  if (fill != 0) {
    FillRect(x1, y1, x2, y2, pixel);
  } else if (x1 < x2 && y1 < y2) {
    // Four sides that never overlap, so a blended outline is even.
    FillRect(x1, y1, x2, y1 + 1, pixel);
    // Skipped for a box one row high, where it would repeat the top side. A box (0, 0)-(4, 3) gets
    // 4 pixels on top, 4 at the bottom and 1 on each side, 10 in all.
    if (y2 - 1 > y1) FillRect(x1, y2 - 1, x2, y2, pixel);
    FillRect(x1, y1 + 1, x1 + 1, y2 - 1, pixel);
    if (x2 - 1 > x1) FillRect(x2 - 1, y1 + 1, x2, y2 - 1, pixel);
  }
  return 0;
}

int DrawLine(int x1, int y1, int x2, int y2, int color) {
  detail::PlatformGuard guard(detail::PlatformLock());
  const std::uint16_t pixel = ColorTo565(color);
  // Widened before subtracting, as the difference of two ints may not fit an int.
  const long long dx = static_cast<long long>(x2) - x1;
  const long long dy = static_cast<long long>(y2) - y1;
  const bool x_major = std::llabs(dx) >= std::llabs(dy);
  const long long steps = x_major ? std::llabs(dx) : std::llabs(dy);
  // A single point has no direction, and zero steps would divide by zero below.
  if (steps == 0) {
    PutPixel(x1, y1, pixel);
    return 0;
  }
  // Step i lies at start + i along the longer axis; only the steps whose
  // coordinate on that axis falls inside the draw target are walked, so a
  // line of any length costs at most one screen side.
  const detail::PixelView target = detail::DrawTarget();
  const long long major_start = x_major ? x1 : y1;
  const long long major_dir = (x_major ? dx : dy) < 0 ? -1 : 1;
  const long long major_size = x_major ? target.width : target.height;
  long long first = 0;
  long long last = steps;
  // On a target 640 wide, a line going right from x = -3 starts at step 3, and one going left from
  // x = 700 at step 61. A line wholly outside on this axis ends with first above last, so nothing
  // is walked.
  if (major_dir > 0) {
    first = std::max(first, -major_start);
    last = std::min(last, major_size - 1 - major_start);
  } else {
    first = std::max(first, major_start - (major_size - 1));
    last = std::min(last, major_start);
  }
  const long long minor_start = x_major ? y1 : x1;
  const long long minor_delta = x_major ? dy : dx;
  const long long minor_dir = minor_delta < 0 ? -1 : 1;
  const long long minor_span = std::llabs(minor_delta);
  for (long long i = first; i <= last; ++i) {
    const long long major = major_start + major_dir * i;
    // 128-bit: the product may pass 2^63 for far-away end points.
    const auto offset = static_cast<long long>((static_cast<__int128>(2) * i * minor_span + steps) / (2 * steps));
    // The offset is a rounded distance, signed only here, so lines up and down mirror each other.
    // From (0, 0) to (4, 2), steps 0 to 4 give offsets 0, 1, 1, 2, 2. It is computed from i alone,
    // so skipping steps does not shift the line.
    const long long minor = minor_start + minor_dir * offset;
    if (x_major) {
      PutPixel(major, minor, pixel);
    } else {
      PutPixel(minor, major, pixel);
    }
  }
  return 0;
}

int DrawPixel(int x, int y, int color) {
  detail::PlatformGuard guard(detail::PlatformLock());
  PutPixel(x, y, ColorTo565(color));
  return 0;
}

}  // namespace platform
