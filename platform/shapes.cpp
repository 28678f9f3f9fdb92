#include "platform/shapes.h"

#include <algorithm>
#include <cstdint>

#include "platform/color.h"
#include "platform/detail/back_buffer.h"
#include "platform/detail/lock.h"

namespace platform {
namespace {

void FillRect(int x1, int y1, int x2, int y2, std::uint16_t pixel) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, detail::kScreenWidth);
  y2 = std::min(y2, detail::kScreenHeight);
  if (x1 >= x2 || y1 >= y2) return;
  std::uint16_t* pixels = detail::BackBufferPixels();
  for (int y = y1; y < y2; ++y) std::fill(pixels + y * detail::kScreenWidth + x1, pixels + y * detail::kScreenWidth + x2, pixel);
}

}  // namespace

int DrawBox(int x1, int y1, int x2, int y2, int color, int fill) {
  detail::PlatformGuard guard(detail::PlatformLock());
  const std::uint16_t pixel = ColorTo565(color);
  if (fill != 0) {
    FillRect(x1, y1, x2, y2, pixel);
  } else if (x1 < x2 && y1 < y2) {
    FillRect(x1, y1, x2, y1 + 1, pixel);
    FillRect(x1, y2 - 1, x2, y2, pixel);
    FillRect(x1, y1, x1 + 1, y2, pixel);
    FillRect(x2 - 1, y1, x2, y2, pixel);
  }
  return 0;
}

}  // namespace platform
