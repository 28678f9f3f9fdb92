/*
 * Works out pixel sizes from points and from dialog units, with MulDiv doing the scaling and
 * rounding.
 */
#include "platform/detail/dialog_layout.h"

#include <string_view>

namespace platform::detail {
namespace {

constexpr int kPixelsPerInch = 96;
constexpr int kPointsPerInch = 72;

// value x numerator / denominator, rounded half away from zero.
int MulDiv(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  const long long half = denominator / 2;
  // Division truncates toward zero, so half is added or subtracted by sign: 10 points give (960 +
  // 36) / 72 = 13, and -10 give -13.
  return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

int PointsToPixels(int points) { return MulDiv(points, kPixelsPerInch, kPointsPerInch); }

DialogUnits MeasureDialogUnits(TTF_Font* font) {
  int total = 0;
  for (const char32_t code : std::u32string_view(U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) {
    int advance = 0;
    // A glyph without metrics adds nothing, yet the divisor below stays the same.
    if (TTF_GlyphMetrics32(font, code, nullptr, nullptr, nullptr, nullptr, &advance) == 0) total += advance;
  }
  // A total of 338 gives 338 / 26 = 13, then (13 + 1) / 2 = 7.
  return DialogUnits{(total / 26 + 1) / 2, TTF_FontHeight(font)};
}

PixelRect ToPixels(const DialogUnits& units, int x, int y, int width, int height) {
  return PixelRect{MulDiv(x, units.base_x, 4), MulDiv(y, units.base_y, 8), MulDiv(width, units.base_x, 4),
                   MulDiv(height, units.base_y, 8)};
}

}  // namespace platform::detail
