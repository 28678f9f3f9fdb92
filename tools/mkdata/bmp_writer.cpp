/*
 * Turns a palette image into a complete file in memory, appending headers, palette and pixel rows
 * in file order. The headers state sizes and offsets of what follows, so these are worked out
 * first and the bytes appended later must add up to them.
 */
#include "tools/mkdata/bmp_writer.h"

#include "tools/gca/le_bytes.h"
#include "tools/mkdata/byte_writer.h"

namespace mkdata {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPixelsPerMetre = 2835;  // 72 dots per inch

}  // namespace

Bytes EncodeBmp(const IndexedImage& image) {
  const auto width = static_cast<std::uint32_t>(image.width());
  const auto height = static_cast<std::uint32_t>(image.height());
  const auto colours = static_cast<std::uint32_t>(image.palette().size());
  // Rounds up to a multiple of four: a width of 5 gives 8, a width of 8 stays 8.
  const std::uint32_t stride = (width + 3) / 4 * 4;
  const std::uint32_t pixel_offset = kFileHeaderSize + kInfoHeaderSize + 4 * colours;
  const std::uint32_t file_size = pixel_offset + stride * height;

  Bytes out;
  out.reserve(file_size);
  PutText(out, "BM");
  gca::AppendLe32(out, file_size);
  gca::AppendLe32(out, 0);  // two reserved words
  gca::AppendLe32(out, pixel_offset);

  gca::AppendLe32(out, kInfoHeaderSize);
  gca::AppendLe32(out, width);
  gca::AppendLe32(out, height);  // positive: bottom-up rows
  gca::AppendLe16(out, 1);       // planes
  gca::AppendLe16(out, 8);       // bits per pixel
  gca::AppendLe32(out, 0);       // no compression
  gca::AppendLe32(out, stride * height);
  gca::AppendLe32(out, kPixelsPerMetre);
  gca::AppendLe32(out, kPixelsPerMetre);
  gca::AppendLe32(out, colours);
  gca::AppendLe32(out, 0);  // all colours important

  // The format wants blue first and a fourth, reserved byte, hence 4 * colours in the pixel
  // offset.
  for (const Rgb& c : image.palette()) {
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
  }
  const std::vector<std::uint8_t>& pixels = image.pixels();
  // The test comes before the decrement, so the unsigned counter runs from height - 1 to 0 and a
  // height of zero writes no rows.
  for (std::uint32_t row = height; row-- > 0;) {
    const auto first = pixels.begin() + static_cast<std::ptrdiff_t>(row * width);
    out.insert(out.end(), first, first + width);
    out.insert(out.end(), stride - width, 0);
  }
  return out;
}

}  // namespace mkdata
