#pragma once
// The back buffer: 640 x 480 RGB565 pixels in system memory, rows top-down.
// Its content survives showing it.
#include <cstdint>

namespace platform::detail {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// The pixels of the back buffer (kScreenWidth * kScreenHeight values).
// Callers hold the platform lock while they touch them.
std::uint16_t* BackBufferPixels();

}  // namespace platform::detail
