/*
 * Decides whether a raw buffer can be used as an 8-bit bitmap and, if so, where its parts lie.
 * ReadBmpMemberLayout tests sizes before the offsets that depend on them, so its subtractions
 * cannot wrap and the header fields it reads are inside the buffer. The first failed test ends it
 * with a reason, and the layout is filled only after the last test.
 */
#include "media/bmp_member.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kMinInfoHeaderSize = 40;
constexpr int kMaxSide = 16384;

// Joins the bytes little-endian one at a time, so the address needs no alignment.
std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

unsigned U16(const unsigned char* p) { return static_cast<unsigned>(p[0]) | static_cast<unsigned>(p[1]) << 8; }

}  // namespace

bool ReadBmpMemberLayout(const unsigned char* member, std::size_t size, BmpMemberLayout* layout, const char** why) {
  const auto refuse = [why](const char* reason) {
    *why = reason;
    return false;
  };
  if (member == nullptr || size < kFileHeaderSize + kMinInfoHeaderSize) return refuse("shorter than its headers");
  const std::uint32_t info_size = U32(member + kFileHeaderSize);
  if (info_size < kMinInfoHeaderSize) return refuse("an information header of less than 40 bytes");
  // The size is at least 54 here, so the subtraction cannot wrap below zero.
  if (info_size > size - kFileHeaderSize) return refuse("information header beyond the member");
  // The palette follows the information header, whatever its size.
  const std::size_t palette_offset = kFileHeaderSize + info_size;
  if (U16(member + 28) != 8) return refuse("not 8 bits per pixel");
  if (U32(member + 30) != 0) return refuse("compressed");
  const std::int32_t width = static_cast<std::int32_t>(U32(member + 18));
  const std::int32_t height = static_cast<std::int32_t>(U32(member + 22));
  if (width < 1 || width > kMaxSide || height == 0 || height < -kMaxSide || height > kMaxSide) {
    return refuse("bad dimensions");
  }
  std::uint32_t colours = U32(member + 46);
  // A count of 0 stands for the full 256, which then needs 1024 bytes of palette.
  if (colours == 0) colours = 256;
  if (colours > 256) return refuse("more than 256 palette entries");
  if (4u * colours > size - palette_offset) return refuse("palette beyond the member");
  const std::uint64_t offset = U32(member + 10);
  // Rows are padded to four bytes: width 5 gives (5 + 3) & ~3 = 8.
  const std::uint64_t row = (static_cast<std::uint64_t>(width) + 3) & ~std::uint64_t{3};
  const std::uint64_t rows = static_cast<std::uint64_t>(std::abs(static_cast<std::int64_t>(height)));
  // The sum is taken in 64 bits and cannot overflow: with sides up to 16384, row * rows is at most
  // 2^28.
  if (offset < palette_offset || offset + row * rows > size) return refuse("pixels beyond the member");
  layout->paletteOffset = palette_offset;
  layout->paletteCount = static_cast<int>(colours);
  layout->pixelOffset = static_cast<std::size_t>(offset);
  layout->width = width;
  layout->height = static_cast<int>(rows);
  return true;
}
