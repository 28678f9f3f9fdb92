#pragma once
// An 8-bit palette picture in memory: pixels row by row from the top, and a
// palette of at most 256 colours whose entry 0 is fixed at construction (the
// transparent colour of keyed pictures).
#include <cstdint>
#include <vector>

#include "tools/mkdata/rgb.h"

namespace mkdata {

class IndexedImage {
 public:
  // Every pixel starts as palette entry 0.
  IndexedImage(int width, int height, Rgb entry0);

  int width() const { return width_; }
  int height() const { return height_; }

  std::uint8_t Pixel(int x, int y) const { return pixels_[Offset(x, y)]; }
  void SetPixel(int x, int y, std::uint8_t index) { pixels_[Offset(x, y)] = index; }

  // The palette index of colour among entries 1 and up, added when new.
  // Throws std::runtime_error for a near-black colour or a full palette.
  std::uint8_t Index(Rgb colour);

  const std::vector<Rgb>& palette() const { return palette_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

 private:
  std::size_t Offset(int x, int y) const;

  int width_;
  int height_;
  std::vector<Rgb> palette_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace mkdata
