/*
 * Draws a picture into the back buffer by picking the nearest source pixel, without filtering. The
 * rectangle is clipped first; then the source columns and the dimmed colour levels are tabulated
 * once, so that the pixel loop needs no division per pixel.
 */
#include "platform/detail/stretch_blit.h"

#include <algorithm>
#include <array>

#include "platform/detail/back_buffer.h"

namespace platform::detail {
namespace {

// Rounds down: level 31 at brightness 128 gives 31 * 128 / 255 = 15. The packing below relies on
// brightness staying within 0..255, so that no level outgrows its bits.
template <std::size_t N>
std::array<std::uint16_t, N> ScaleTable(int brightness) {
  std::array<std::uint16_t, N> table{};
  for (std::size_t level = 0; level < N; ++level) {
    table[level] = static_cast<std::uint16_t>(static_cast<int>(level) * brightness / 255);
  }
  return table;
}

}  // namespace

void StretchIntoBackBuffer(const std::uint16_t* pixels, int width, int height, int x1, int y1, int x2, int y2,
                           Brightness brightness) {
  if (pixels == nullptr || width <= 0 || height <= 0 || x2 <= x1 || y2 <= y1) return;
  const int left = std::max(x1, 0);
  const int top = std::max(y1, 0);
  const int right = std::min(x2, kScreenWidth);
  const int bottom = std::min(y2, kScreenHeight);
  if (left >= right || top >= bottom) return;

  // 64-bit steps: the rectangle may span the whole int range.
  const std::int64_t span_x = std::int64_t{x2} - x1;
  const std::int64_t span_y = std::int64_t{y2} - y1;
  std::array<int, kScreenWidth> source_x{};
  // Measured from the unclipped x1, so clipping does not shift the picture. A width of 320 over x1
  // = -100 to x2 = 540 makes x = 0 read column 50.
  for (int x = left; x < right; ++x) source_x[x] = static_cast<int>((std::int64_t{x} - x1) * width / span_x);

  const std::array<std::uint16_t, 32> red = ScaleTable<32>(brightness.r);
  const std::array<std::uint16_t, 64> green = ScaleTable<64>(brightness.g);
  const std::array<std::uint16_t, 32> blue = ScaleTable<32>(brightness.b);

  std::uint16_t* target = BackBufferPixels();
  for (int y = top; y < bottom; ++y) {
    const std::uint16_t* row = pixels + static_cast<std::int64_t>((std::int64_t{y} - y1) * height / span_y) * width;
    std::uint16_t* out = target + y * kScreenWidth;
    for (int x = left; x < right; ++x) {
      const std::uint16_t p = row[source_x[x]];
      out[x] = static_cast<std::uint16_t>((red[p >> 11] << 11) | (green[(p >> 5) & 63] << 5) | blue[p & 31]);
    }
  }
}

}  // namespace platform::detail
