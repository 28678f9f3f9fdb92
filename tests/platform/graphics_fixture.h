#pragma once
// Helpers for the tests of graphs, drawing and text: BMP files written by
// SDL, graphs filled through their lock, and a clean draw state.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace kame_test {

struct Rgb {
  std::uint8_t r, g, b;
};

// An 8-bit palette BMP file as SDL_SaveBMP writes it (rows bottom-up):
// indices holds width x height palette indices, rows top-down.
std::vector<std::uint8_t> SdlBmp8(int width, int height, const std::vector<Rgb>& palette,
                                  const std::vector<std::uint8_t>& indices);

// The RGB565 pixels, rows top-down, that SDL itself reads from a BMP file.
std::vector<std::uint16_t> SdlDecodeTo565(const std::vector<std::uint8_t>& bmp);

// A graph of width x height holding pixels (rows top-down).
int GraphOf(int width, int height, const std::vector<std::uint16_t>& pixels);

// width x height random RGB565 pixels; about one in four is 0x0000.
std::vector<std::uint16_t> RandomPixels(int width, int height, std::mt19937& random);

// Makes the back buffer hold pixels (640 x 480, rows top-down).
void FillBackBuffer(const std::vector<std::uint16_t>& pixels);

// Every test starts from no graphs, a black back buffer, full brightness
// and no blending, and leaves it so.
class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace kame_test
