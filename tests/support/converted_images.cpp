/*
 * Writes a palette image to a scratch directory, has an outside tool rewrite it with the wanted
 * header, and reads the result back into memory. Header fields are checked first, then every
 * palette entry, so a returned ConvertedBmp has both offsets within its file. Any mismatch throws
 * instead.
 */
#include "tests/support/converted_images.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tests/support/scratch_dir.h"

namespace {

// Little-endian, read from the top byte down: 36 04 00 00 gives 0x436 = 1078. The cast keeps a
// byte of 0x80 or more from sign-extending over the higher bits.
std::uint32_t U32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
  return v;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

ConvertedBmp ConvertBmp(const std::vector<BmpColor>& palette, const std::vector<std::vector<std::uint8_t>>& pixels,
                        int header_size) {
  std::vector<BmpColor> full = palette;
  for (std::size_t i = full.size(); i < 256; ++i) {
    // Entry 255 gets 128 + 127 = 255, so the sum never leaves a byte.
    const auto grey = static_cast<std::uint8_t>(128 + i / 2);
    full.push_back(BmpColor{grey, grey, grey});
  }
  const test_support::ScratchDir dir;
  const std::string in = dir.Path("in.bmp");
  const std::string out = dir.Path("out.bmp");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // tool opens it.
  std::ofstream(in, std::ios::binary) << MakeBmp(full, pixels);
  // BMP3 is the 40-byte header; the default format writes version 5 (124
  // bytes), or version 4 (108 bytes) when no rendering intent is set.
  std::vector<std::string> argv = {"convert", in, "-type", "Palette", "-compress", "None"};
  if (header_size == 108) argv.insert(argv.end(), {"-intent", "Undefined"});
  argv.push_back((header_size == 40 ? "BMP3:" : "BMP:") + out);
  if (!test_support::RunTool(argv)) throw std::runtime_error("convert (ImageMagick) failed or is missing");

  ConvertedBmp bmp;
  bmp.file = ReadAll(out);
  // The size test must come first: an unreadable output arrives as an empty string, and U32 does
  // not check its range.
  if (bmp.file.size() < 54 || U32(bmp.file, 14) != static_cast<std::uint32_t>(header_size)) {
    throw std::runtime_error("convert wrote another information header");
  }
  bmp.paletteOffset = 14 + static_cast<std::size_t>(header_size);
  bmp.pixelOffset = U32(bmp.file, 10);
  const bool eight_bits = static_cast<unsigned char>(bmp.file[28]) == 8 && bmp.file[29] == 0;
  if (!eight_bits || U32(bmp.file, 30) != 0 || bmp.pixelOffset < bmp.paletteOffset + 4 * full.size() ||
      bmp.pixelOffset > bmp.file.size()) {
    throw std::runtime_error("convert wrote another layout");
  }
  // The layout check above keeps these reads inside the file. Entries are stored blue, green, red,
  // then a byte that is not compared.
  for (std::size_t i = 0; i < full.size(); ++i) {
    const std::size_t at = bmp.paletteOffset + 4 * i;
    const BmpColor c{static_cast<std::uint8_t>(bmp.file[at + 2]), static_cast<std::uint8_t>(bmp.file[at + 1]),
                     static_cast<std::uint8_t>(bmp.file[at])};
    if (c.r != full[i].r || c.g != full[i].g || c.b != full[i].b) throw std::runtime_error("convert moved the palette");
  }
  return bmp;
}
