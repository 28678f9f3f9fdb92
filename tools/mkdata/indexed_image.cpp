/*
 * Keeps a picture's pixels and its growing palette; drawing code first asks for a colour's index,
 * then stores that index in pixels.
 */
#include "tools/mkdata/indexed_image.h"

#include <stdexcept>

namespace mkdata {

IndexedImage::IndexedImage(int width, int height, Rgb entry0)
    : width_(width), height_(height), palette_{entry0},
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("picture without pixels");
  if (IsNearBlack(entry0)) throw std::invalid_argument("near-black palette entry 0");
}

std::uint8_t IndexedImage::Index(Rgb colour) {
  // Starts at 1, so asking for the colour of entry 0 yields a separate entry that does not count
  // as transparent.
  for (std::size_t i = 1; i < palette_.size(); ++i) {
    if (palette_[i] == colour) return static_cast<std::uint8_t>(i);
  }
  if (IsNearBlack(colour)) throw std::runtime_error("near-black colour in a palette");
  // With 256 entries the last index is 255, the most a pixel can hold.
  if (palette_.size() == 256) throw std::runtime_error("palette full");
  palette_.push_back(colour);
  return static_cast<std::uint8_t>(palette_.size() - 1);
}

std::size_t IndexedImage::Offset(int x, int y) const {
  // Without the test on x, a pixel past the right edge would land in the next row.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("pixel outside the picture");
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
}

}  // namespace mkdata
