/*
 * Turns a BMP file held in memory into RGB565 pixels. DecodeBmp checks the headers, the palette
 * and the pixel rows against the given size before it reads any colour or pixel. A failed check
 * returns through Refuse, with a reason and no pixels. The palette is converted once into a table,
 * and each pixel byte is then a lookup in it.
 */
#include "platform/detail/bmp_decode.h"

#include <array>

namespace platform::detail {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;

// Joining single bytes gives the little-endian value on any host and at any alignment.
std::uint32_t U16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8)); }

std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

DecodedBmp Refuse(const char* why) {
  DecodedBmp result;
  result.error = why;
  return result;
}

}  // namespace

DecodedBmp DecodeBmp(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  if (bytes == nullptr || size < kFileHeaderSize + kInfoHeaderSize) return Refuse("short header");
  const std::uint32_t info_size = U32(bytes + 14);
  // The size check above keeps this subtraction from wrapping. The header may be longer than 40
  // bytes; the palette starts after its stated length.
  if (info_size < kInfoHeaderSize || info_size > size - kFileHeaderSize) return Refuse("bad information header");
  const auto width = static_cast<std::int32_t>(U32(bytes + 18));
  const auto stored_height = static_cast<std::int32_t>(U32(bytes + 22));
  if (U16(bytes + 28) != 8) return Refuse("not an 8-bit palette image");
  if (U32(bytes + 30) != 0) return Refuse("compressed");
  // int64 arithmetic: the stored values may be anything.
  const long long height = stored_height < 0 ? -static_cast<long long>(stored_height) : stored_height;
  if (width <= 0 || height <= 0 || width > kMaxBmpSide || height > kMaxBmpSide) return Refuse("bad dimensions");

  std::uint32_t colours = U32(bytes + 46);
  // A stored count of zero means the full 256 colours.
  if (colours == 0) colours = 256;
  if (colours > 256) return Refuse("bad palette size");
  const std::size_t palette_offset = kFileHeaderSize + info_size;
  if (colours * 4ULL > size - palette_offset) return Refuse("palette past the end");

  // File rows are padded to a multiple of four bytes: width 5 gives (5 + 3) / 4 * 4 = 8.
  const std::size_t stride = (static_cast<std::size_t>(width) + 3) / 4 * 4;
  const std::uint32_t pixel_offset = U32(bytes + 10);
  // The offset is tested first, so that size - pixel_offset cannot wrap.
  if (pixel_offset > size || stride * static_cast<std::size_t>(height) > size - pixel_offset) {
    return Refuse("pixels past the end");
  }

  std::array<std::uint16_t, 256> palette{};
  for (std::uint32_t i = 0; i < colours; ++i) {
    const std::uint8_t* entry = bytes + palette_offset + 4 * i;  // blue, green, red, unused
    // Blue 0x10, green 0x20, red 0xFF become 2, 8 and 31, packed as 0xF902.
    palette[i] = static_cast<std::uint16_t>(((entry[2] >> 3) << 11) | ((entry[1] >> 2) << 5) | (entry[0] >> 3));
  }

  DecodedBmp result;
  result.width = width;
  result.height = static_cast<int>(height);
  result.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const bool bottom_up = stored_height > 0;
  for (int y = 0; y < result.height; ++y) {
    // In a bottom-up image of height 3, output row 0 comes from file row 2.
    const std::size_t file_row = bottom_up ? static_cast<std::size_t>(result.height - 1 - y) : static_cast<std::size_t>(y);
    const std::uint8_t* src = bytes + pixel_offset + file_row * stride;
    std::uint16_t* dst = result.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) dst[x] = palette[src[x]];
  }
  return result;
}

}  // namespace platform::detail
