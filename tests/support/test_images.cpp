/*
 * Builds BMP and WAV files as byte strings: each is allocated at its full size, filled with zeros,
 * and then patched at fixed offsets in little-endian order. Fields that are not written, such as
 * the BMP's compression, therefore stay 0.
 */
#include "tests/support/test_images.h"

namespace {

void PutU32(std::string& s, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Only the low 16 bits of v are kept, which lets MakeWav pass negative samples as 0x10000 - n.
void PutU16(std::string& s, std::size_t at, std::uint32_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

}  // namespace

std::string MakeBmp(const std::vector<BmpColor>& palette, const std::vector<std::vector<std::uint8_t>>& pixels) {
  const int h = static_cast<int>(pixels.size());
  const int w = h > 0 ? static_cast<int>(pixels[0].size()) : 0;
  // Rows are padded to a multiple of 4 bytes: a width of 5 takes 8, a width of 8 stays 8.
  const std::size_t row = (static_cast<std::size_t>(w) + 3) & ~std::size_t{3};
  // 14 bytes of file header, 40 of information header, then 4 bytes per palette entry.
  const std::size_t offset = 54 + 4 * palette.size();
  std::string bmp(offset + row * static_cast<std::size_t>(h), '\0');
  bmp[0] = 'B';
  bmp[1] = 'M';
  PutU32(bmp, 2, static_cast<std::uint32_t>(bmp.size()));
  PutU32(bmp, 10, static_cast<std::uint32_t>(offset));
  PutU32(bmp, 14, 40);
  PutU32(bmp, 18, static_cast<std::uint32_t>(w));
  PutU32(bmp, 22, static_cast<std::uint32_t>(h));
  PutU16(bmp, 26, 1);
  PutU16(bmp, 28, 8);
  PutU32(bmp, 46, static_cast<std::uint32_t>(palette.size()));
  for (std::size_t i = 0; i < palette.size(); ++i) {
    bmp[54 + 4 * i] = static_cast<char>(palette[i].b);
    bmp[54 + 4 * i + 1] = static_cast<char>(palette[i].g);
    bmp[54 + 4 * i + 2] = static_cast<char>(palette[i].r);
  }
  for (int y = 0; y < h; ++y) {
    // The top row goes last in the file: with h = 3, y = 0 lands in stored row 2. Each row needs
    // at least as many pixels as the first, which sets the width.
    const std::size_t at = offset + row * static_cast<std::size_t>(h - 1 - y);
    for (int x = 0; x < w; ++x) bmp[at + static_cast<std::size_t>(x)] = static_cast<char>(pixels[y][x]);
  }
  return bmp;
}

std::string MakeFlatBmp(int w, int h, const std::vector<BmpColor>& palette, std::uint8_t index) {
  return MakeBmp(palette, std::vector<std::vector<std::uint8_t>>(static_cast<std::size_t>(h),
                                                                 std::vector<std::uint8_t>(static_cast<std::size_t>(w), index)));
}

std::string MakeWav(int ms) {
  // 100 ms gives 2205 samples, so a file of 44 + 4410 = 4454 bytes.
  const std::uint32_t samples = static_cast<std::uint32_t>(22050 * ms / 1000);
  std::string wav(44 + 2 * samples, '\0');
  wav.replace(0, 4, "RIFF");
  PutU32(wav, 4, static_cast<std::uint32_t>(wav.size() - 8));
  wav.replace(8, 8, "WAVEfmt ");
  PutU32(wav, 16, 16);
  PutU16(wav, 20, 1);
  PutU16(wav, 22, 1);
  PutU32(wav, 24, 22050);
  PutU32(wav, 28, 44100);
  PutU16(wav, 32, 2);
  PutU16(wav, 34, 16);
  wav.replace(36, 4, "data");
  PutU32(wav, 40, 2 * samples);
  // 25 samples high and 25 low make a period of 50, a tone of 22050 / 50 = 441 Hz. The low level
  // is 57536, or 0xE0C0, which reads back as -8000.
  for (std::uint32_t i = 0; i < samples; ++i) PutU16(wav, 44 + 2 * i, (i / 25) % 2 == 0 ? 8000 : 0x10000 - 8000);
  return wav;
}

std::uint16_t Rgb565(int r, int g, int b) {
  // Keeps the top 5, 6 and 5 bits: (255, 128, 0) becomes 0xF800 | 0x0400 = 0xFC00. Each component
  // must lie in 0 to 255, or its bits spill into its neighbours.
  return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

