#pragma once
// Small picture and sound file images for the tests: 8-bit palette BMPs and
// PCM WAVs made in memory.
#include <cstdint>
#include <string>
#include <vector>

struct BmpColor {
  std::uint8_t r, g, b;
};

// An 8-bit palette BMP file image with a 40-byte information header, rows
// stored bottom-up; pixels[y][x] are palette indexes, row 0 the top.
std::string MakeBmp(const std::vector<BmpColor>& palette, const std::vector<std::vector<std::uint8_t>>& pixels);
// A w x h BMP filled with index, over a palette of the given colours.
std::string MakeFlatBmp(int w, int h, const std::vector<BmpColor>& palette, std::uint8_t index);

// A PCM WAV file image: 16-bit mono 22050 Hz, ms milliseconds of a square wave.
std::string MakeWav(int ms);

// The RGB565 pixel of a colour.
std::uint16_t Rgb565(int r, int g, int b);
