#pragma once
// Drawing into an IndexedImage: filled shapes, thick lines and glyph masks,
// clipped to a rectangle of the picture (one cell of a sheet, or the whole
// picture). Coordinates are relative to the rectangle's corner; a pixel is
// covered when its centre lies inside the shape.
#include <cstdint>
#include <vector>

#include "tools/mkdata/indexed_image.h"

namespace mkdata {

struct Point {
  double x = 0;
  double y = 0;
};

// A one-bit picture (glyphs, text): bits row by row from the top.
struct Mask {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bits;
  bool At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height &&
           bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] != 0;
  }
};

class Canvas {
 public:
  explicit Canvas(IndexedImage& image);
  Canvas(IndexedImage& image, int x, int y, int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  std::uint8_t Index(Rgb colour) { return image_->Index(colour); }

  void Plot(int x, int y, std::uint8_t c);
  void Fill(std::uint8_t c);
  void FillRect(int x, int y, int w, int h, std::uint8_t c);
  void FrameRect(int x, int y, int w, int h, int thickness, std::uint8_t c);
  void FillRoundRect(int x, int y, int w, int h, int radius, std::uint8_t c);
  void FillEllipse(double cx, double cy, double rx, double ry, std::uint8_t c);
  void FillCircle(double cx, double cy, double r, std::uint8_t c) { FillEllipse(cx, cy, r, r, c); }
  void FillRing(double cx, double cy, double inner, double outer, std::uint8_t c);
  void FillPolygon(const std::vector<Point>& points, std::uint8_t c);
  // A segment of the given width with round ends.
  void Line(Point a, Point b, double width, std::uint8_t c);
  // Sets c wherever the mask has a bit, the mask's corner at (x, y).
  void Stamp(const Mask& mask, int x, int y, std::uint8_t c);
  // The mask in ink over a one-pixel outline of it.
  void StampOutlined(const Mask& mask, int x, int y, std::uint8_t ink, std::uint8_t outline);

 private:
  IndexedImage* image_;
  int left_;
  int top_;
  int width_;
  int height_;
};

}  // namespace mkdata
