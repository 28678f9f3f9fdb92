/*
 * Writes RGB565 pixels into a destination view by copying, painting through a mask, filling or
 * scaling. BlitPixels turns its two flags into template arguments, BlitWith picks the pixel
 * operation from the shading, and Walk runs it over the rows, so these choices are settled before
 * the pixel loops start. The mask, the blended fill and the scaled draw go pixel by pixel through
 * Shading::Apply instead. Of the four entry points only StretchPixels clips; the others take the
 * sizes of their views as given.
 */
#include "platform/detail/blit.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::detail {
namespace {

// Eight pixels at once, in the vector extension that GCC and Clang share.
using Lanes = std::uint16_t __attribute__((vector_size(16)));
constexpr int kLanes = 8;

Lanes Load(const std::uint16_t* at) {
  Lanes lanes;
  // A row may start at any 16-bit pixel, and memcpy allows a load from an address that is not a
  // multiple of 16.
  std::memcpy(&lanes, at, sizeof lanes);
  return lanes;
}

void Store(std::uint16_t* at, Lanes lanes) { std::memcpy(at, &lanes, sizeof lanes); }

Lanes Reverse(Lanes lanes) { return __builtin_shufflevector(lanes, lanes, 7, 6, 5, 4, 3, 2, 1, 0); }

// Walks a region, eight pixels at a time and then one by one;
// op(source, destination) gives the new destination pixels for both and is
// inlined. A skipped pixel is stored back unchanged, so the loop never
// branches on the pixels.
template <bool kKeyed, bool kMirrored, class Op>
void Walk(const BlitRegion<std::uint16_t>& region, Op op) {
  const int width = region.dst.width;
  for (int y = 0; y < region.dst.height; ++y) {
    std::uint16_t* d = region.dst.Row(y);
    const std::uint16_t* s = region.src.Row(y);
    int i = 0;
    for (; i + kLanes <= width; i += kLanes) {
      // The mirrored block is taken from the right end and turned round. With width 10 and i = 0
      // it loads s[2] to s[9], and after Reverse the first lane is s[9], as in the single-pixel
      // loop below.
      const Lanes p = kMirrored ? Reverse(Load(s + width - kLanes - i)) : Load(s + i);
      const Lanes old = Load(d + i);
      Lanes drawn = op(p, old);
      if constexpr (kKeyed) {
        // A lane comparison gives all ones where it holds and zero elsewhere, so keep works as a
        // bit mask: 0xFFFF picks the old pixel, 0 the drawn one.
        const Lanes keep = (Lanes)(p == 0);
        drawn = (old & keep) | (drawn & ~keep);
      }
      Store(d + i, drawn);
    }
    // Takes the last width % 8 pixels. With width 10 these are i = 8 and 9, which read s[1] and
    // s[0] when mirrored.
    for (; i < width; ++i) {
      const unsigned p = kMirrored ? s[width - 1 - i] : s[i];
      if (kKeyed && p == 0) continue;
      d[i] = static_cast<std::uint16_t>(op(p, unsigned{d[i]}));
    }
  }
}

template <bool kKeyed, bool kMirrored>
void BlitWith(const BlitRegion<std::uint16_t>& region, const Shading& state) {
  // A copy the pixel stores cannot alias, so its values stay in registers.
  const Shading shading = state;
  // Each case does only the work its shading needs. When both apply, the source is shaded first
  // and the result is then blended, so the tint never touches the destination pixel.
  if (!shading.tinted() && !shading.blended()) {
    if constexpr (!kKeyed && !kMirrored) {
      for (int y = 0; y < region.dst.height; ++y) {
        std::copy_n(region.src.Row(y), region.dst.width, region.dst.Row(y));
      }
    } else {
      Walk<kKeyed, kMirrored>(region, [](auto p, auto) { return p; });
    }
  } else if (!shading.blended()) {
    Walk<kKeyed, kMirrored>(region, [&](auto p, auto) { return shading.Shade(p); });
  } else if (!shading.tinted()) {
    Walk<kKeyed, kMirrored>(region, [&](auto p, auto d) { return shading.Blend(p, d); });
  } else {
    Walk<kKeyed, kMirrored>(region, [&](auto p, auto d) { return shading.Blend(shading.Shade(p), d); });
  }
}

}  // namespace

bool g_skip_drawing = false;

void BlitPixels(const BlitRegion<std::uint16_t>& region, bool keyed, const Shading& shading) {
  if (g_skip_drawing) return;
  if (keyed) {
    region.mirrored ? BlitWith<true, true>(region, shading) : BlitWith<true, false>(region, shading);
  } else {
    region.mirrored ? BlitWith<false, true>(region, shading) : BlitWith<false, false>(region, shading);
  }
}

void BlitMask(const BlitRegion<std::uint8_t>& region, std::uint16_t body, std::uint16_t edge,
              const Shading& shading) {
  if (g_skip_drawing) return;
  const int width = region.dst.width;
  for (int y = 0; y < region.dst.height; ++y) {
    std::uint16_t* d = region.dst.Row(y);
    const std::uint8_t* s = region.src.Row(y);
    for (int i = 0; i < width; ++i) {
      const std::uint8_t m = region.mirrored ? s[width - 1 - i] : s[i];
      // Any value other than 0 and 2 draws the edge pixel, not just 1.
      if (m != 0) d[i] = shading.Apply(m == 2 ? body : edge, d[i]);
    }
  }
}

void FillPixels(PixelView view, std::uint16_t pixel, const Shading& shading) {
  if (g_skip_drawing) return;
  if (!shading.blended()) {
    // Without blending the old pixel has no part in the result, so one value serves the whole view
    // and 0 can stand in for the destination.
    const std::uint16_t shaded = shading.Apply(pixel, 0);
    for (int y = 0; y < view.height; ++y) std::fill_n(view.Row(y), view.width, shaded);
    return;
  }
  for (int y = 0; y < view.height; ++y) {
    std::uint16_t* d = view.Row(y);
    for (int i = 0; i < view.width; ++i) d[i] = shading.Apply(pixel, d[i]);
  }
}

void StretchPixels(PixelView target, int x1, int y1, int x2, int y2, ConstPixelView source, bool keyed,
                   const Shading& shading) {
  if (g_skip_drawing) return;
  // The difference of two ints may not fit an int: from -2000000000 to 2000000000 is 4000000000.
  const long long width = static_cast<long long>(x2) - x1;
  const long long height = static_cast<long long>(y2) - y1;
  // An empty or reversed rectangle draws nothing, and the divisions below never see a zero.
  if (width <= 0 || height <= 0 || source.Empty()) return;
  const int left = std::max(x1, 0);
  const int top = std::max(y1, 0);
  const int right = std::min(x2, target.width);
  const int bottom = std::min(y2, target.height);
  if (left >= right || top >= bottom) return;
  const PixelView visible = target.Subregion(left, top, right - left, bottom - top);
  // The source column for each visible pixel is worked out once and reused for every row. With x1
  // = -2, x2 = 6 and a source 4 wide, the first visible pixel takes column (0 + 0 + 2) * 4 / 8 =
  // 1, since the two clipped pixels used up column 0.
  std::vector<int> columns(static_cast<std::size_t>(visible.width));
  for (int i = 0; i < visible.width; ++i) {
    columns[static_cast<std::size_t>(i)] =
        static_cast<int>((static_cast<long long>(left) + i - x1) * source.width / width);
  }
  for (int y = 0; y < visible.height; ++y) {
    const std::uint16_t* s =
        source.Row(static_cast<int>((static_cast<long long>(top) + y - y1) * source.height / height));
    std::uint16_t* d = visible.Row(y);
    for (int i = 0; i < visible.width; ++i) {
      const std::uint16_t p = s[columns[static_cast<std::size_t>(i)]];
      if (keyed && p == 0) continue;
      d[i] = shading.Apply(p, d[i]);
    }
  }
}

}  // namespace platform::detail
