#pragma once
// Decoding of BMP file images: uncompressed 8-bit palette bitmaps, rows
// stored bottom-up or top-down, into RGB565 pixels with rows top-down.
// Anything else, and anything that does not fit the given size, is refused.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::detail {

// Larger sides are refused.
constexpr int kMaxBmpSide = 16384;

struct DecodedBmp {
  int width = 0;
  int height = 0;
  std::vector<std::uint16_t> pixels;  // width x height, rows top-down
  const char* error = nullptr;        // why the image was refused, or null
};

// Decodes the size bytes at data (never reading beyond them). A palette
// colour becomes RGB565 by dropping low bits, so black (0, 0, 0) is 0x0000;
// an index beyond the palette's colours also gives 0x0000.
DecodedBmp DecodeBmp(const void* data, std::size_t size);

}  // namespace platform::detail
