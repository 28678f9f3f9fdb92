#pragma once
// Views of pixels: a rectangle of rows inside a buffer that someone else
// owns. Every draw clips once, in ClipBlit, and then walks two views of the
// same size, so no blitter tests bounds pixel by pixel.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>

namespace platform::detail {

template <class Pixel>
struct View {
  Pixel* data = nullptr;     // the top-left pixel
  int width = 0;
  int height = 0;
  std::ptrdiff_t pitch = 0;  // pixels from one row to the next

  Pixel* Row(int y) const { return data + y * pitch; }

  // The w x h part at (x, y), cut to this view's bounds (possibly empty).
  View Subregion(int x, int y, int w, int h) const {
    const long long left = std::clamp<long long>(x, 0, width);
    const long long top = std::clamp<long long>(y, 0, height);
    const long long right = std::clamp<long long>(static_cast<long long>(x) + std::max(w, 0), left, width);
    const long long bottom = std::clamp<long long>(static_cast<long long>(y) + std::max(h, 0), top, height);
    return View{data + top * pitch + left, static_cast<int>(right - left), static_cast<int>(bottom - top), pitch};
  }

  bool Empty() const { return width <= 0 || height <= 0; }

  operator View<const Pixel>() const
    requires(!std::is_const_v<Pixel>)
  {
    return View<const Pixel>{data, width, height, pitch};
  }
};

using PixelView = View<std::uint16_t>;
using ConstPixelView = View<const std::uint16_t>;

// A clipped draw: destination and source views of the same size. When
// mirrored, destination column i shows source column width - 1 - i.
template <class Source>
struct BlitRegion {
  PixelView dst;
  View<const Source> src;
  bool mirrored = false;
};

// Maps the w x h part at (sx, sy) of source to (dx, dy) of target:
// destination column dx + i shows source column sx + i, or sx + w - 1 - i
// when mirrored, and row dy + j shows row sy + j. Only pixels that exist in
// both views remain; nothing when none does.
template <class Source>
std::optional<BlitRegion<Source>> ClipBlit(PixelView target, int dx, int dy, View<const Source> source, int sx,
                                           int sy, int w, int h, bool mirrored) {
  if (w <= 0 || h <= 0) return std::nullopt;
  const long long x = dx, y = dy, u = sx, v = sy;
  long long left = std::max(x, 0LL);
  long long right = std::min(x + w, static_cast<long long>(target.width));
  if (!mirrored) {
    left = std::max(left, x - u);
    right = std::min(right, x - u + source.width);
  } else {
    left = std::max(left, x + u + w - source.width);
    right = std::min(right, x + u + w);
  }
  const long long top = std::max({y, 0LL, y - v});
  const long long bottom = std::min({y + h, static_cast<long long>(target.height), y - v + source.height});
  if (left >= right || top >= bottom) return std::nullopt;
  const int columns = static_cast<int>(right - left);
  const int rows = static_cast<int>(bottom - top);
  // The leftmost source column that the clipped part reads.
  const long long source_left = mirrored ? u + w - (right - x) : u + (left - x);
  BlitRegion<Source> region;
  region.dst = target.Subregion(static_cast<int>(left), static_cast<int>(top), columns, rows);
  region.src = source.Subregion(static_cast<int>(source_left), static_cast<int>(v + (top - y)), columns, rows);
  region.mirrored = mirrored;
  return region;
}

}  // namespace platform::detail
