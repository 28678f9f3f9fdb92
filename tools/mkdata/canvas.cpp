/*
 * Draws shapes in palette colours into a rectangular window of a picture. Coordinates count from
 * the window's top left corner and are clipped to it, so a shape may overhang without touching the
 * neighbouring cells. Round shapes and polygons take a pixel by its centre, at +0.5, and nothing
 * is blended: later calls simply cover earlier ones. The canvas holds only a pointer to the
 * picture, which must outlive it.
 */
#include "tools/mkdata/canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace mkdata {

Canvas::Canvas(IndexedImage& image) : Canvas(image, 0, 0, image.width(), image.height()) {}

Canvas::Canvas(IndexedImage& image, int x, int y, int width, int height)
    : image_(&image), left_(x), top_(y), width_(width), height_(height) {
  // A window that passes lies wholly inside the picture, which is why the drawing methods clip
  // against the window alone.
  if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > image.width() || y + height > image.height()) {
    throw std::out_of_range("canvas outside its picture");
  }
}

void Canvas::Plot(int x, int y, std::uint8_t c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  image_->SetPixel(left_ + x, top_ + y, c);
}

void Canvas::Fill(std::uint8_t c) { FillRect(0, 0, width_, height_, c); }

// A width or height of zero or less gives an empty range and paints nothing.
void Canvas::FillRect(int x, int y, int w, int h, std::uint8_t c) {
  const int x0 = std::max(0, x);
  const int y0 = std::max(0, y);
  const int x1 = std::min(width_, x + w);
  const int y1 = std::min(height_, y + h);
  for (int yy = y0; yy < y1; ++yy) {
    for (int xx = x0; xx < x1; ++xx) image_->SetPixel(left_ + xx, top_ + yy, c);
  }
}

void Canvas::FrameRect(int x, int y, int w, int h, int thickness, std::uint8_t c) {
  FillRect(x, y, w, thickness, c);
  FillRect(x, y + h - thickness, w, thickness, c);
  FillRect(x, y, thickness, h, c);
  FillRect(x + w - thickness, y, thickness, h, c);
}

void Canvas::FillRoundRect(int x, int y, int w, int h, int radius, std::uint8_t c) {
  // Limits the radius to half the shorter side. For 20 x 10 with radius 14 it becomes 5, the
  // second rectangle is then empty and the circles form round ends.
  const int r = std::min({radius, w / 2, h / 2});
  FillRect(x + r, y, w - 2 * r, h, c);
  FillRect(x, y + r, w, h - 2 * r, c);
  FillCircle(x + r, y + r, r, c);
  FillCircle(x + w - r, y + r, r, c);
  FillCircle(x + r, y + h - r, r, c);
  FillCircle(x + w - r, y + h - r, r, c);
}

void Canvas::FillEllipse(double cx, double cy, double rx, double ry, std::uint8_t c) {
  if (rx <= 0 || ry <= 0) return;
  const int y0 = std::max(0, static_cast<int>(std::floor(cy - ry)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(cy + ry)));
  for (int y = y0; y <= y1; ++y) {
    const double dy = (y + 0.5 - cy) / ry;
    // Such a row's centre lies outside the ellipse, and the square root below would get a negative
    // argument.
    if (dy * dy > 1) continue;
    const double half = rx * std::sqrt(1 - dy * dy);
    // Keeps pixels whose centre is within half of cx: cx 10 and half 3 give x 7 to 12.
    const int x0 = std::max(0, static_cast<int>(std::ceil(cx - half - 0.5)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::floor(cx + half - 0.5)));
    for (int x = x0; x <= x1; ++x) image_->SetPixel(left_ + x, top_ + y, c);
  }
}

// Compares squared distances, with both radii inclusive. An inner radius of 0 therefore gives a
// full disc.
void Canvas::FillRing(double cx, double cy, double inner, double outer, std::uint8_t c) {
  const int y0 = std::max(0, static_cast<int>(std::floor(cy - outer)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(cy + outer)));
  const int x0 = std::max(0, static_cast<int>(std::floor(cx - outer)));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(cx + outer)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const double dx = x + 0.5 - cx;
      const double dy = y + 0.5 - cy;
      const double d2 = dx * dx + dy * dy;
      if (d2 <= outer * outer && d2 >= inner * inner) image_->SetPixel(left_ + x, top_ + y, c);
    }
  }
}

// Fills by the even-odd rule: for each row it collects where the edges cross the row's centre
// line, sorts these and fills between pairs. The last point joins the first by itself, and
// overlapping parts of one outline can leave holes.
void Canvas::FillPolygon(const std::vector<Point>& points, std::uint8_t c) {
  if (points.size() < 3) return;
  double top = points[0].y;
  double bottom = points[0].y;
  for (const Point& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  const int y0 = std::max(0, static_cast<int>(std::floor(top)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(bottom)));
  std::vector<double> crossings;
  for (int y = y0; y <= y1; ++y) {
    const double yc = y + 0.5;
    crossings.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Point& a = points[i];
      const Point& b = points[(i + 1) % points.size()];
      // One end counts as inclusive and the other not, so a corner exactly on the line is not
      // counted twice where the outline passes through it. Level edges never match, which also
      // keeps the division below from dividing by zero.
      if ((a.y <= yc && b.y > yc) || (b.y <= yc && a.y > yc)) {
        crossings.push_back(a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // The left end is inclusive and the right exclusive: crossings at 2.5 and 5.5 fill x 2 to 4.
      // Polygons sharing an edge thus neither overlap nor leave a gap.
      const int x0 = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5)));
      const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(crossings[i + 1] - 0.5)) - 1);
      for (int x = x0; x <= x1; ++x) image_->SetPixel(left_ + x, top_ + y, c);
    }
  }
}

void Canvas::Line(Point a, Point b, double width, std::uint8_t c) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length = std::hypot(dx, dy);
  const double half = width / 2;
  // Without a length there is no direction to divide by, so only the round ends are drawn, as a
  // dot.
  if (length > 0) {
    const double nx = -dy / length * half;
    const double ny = dx / length * half;
    FillPolygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, c);
  }
  FillCircle(a.x, a.y, half, c);
  FillCircle(b.x, b.y, half, c);
}

// Goes through Plot, so a mask may hang over the window's edge.
void Canvas::Stamp(const Mask& mask, int x, int y, std::uint8_t c) {
  for (int my = 0; my < mask.height; ++my) {
    for (int mx = 0; mx < mask.width; ++mx) {
      if (mask.At(mx, my)) Plot(x + mx, y + my, c);
    }
  }
}

// Eight copies shifted by one pixel form the outline. The ink has to come last, since the copies
// also cover the letters themselves.
void Canvas::StampOutlined(const Mask& mask, int x, int y, std::uint8_t ink, std::uint8_t outline) {
  for (int oy = -1; oy <= 1; ++oy) {
    for (int ox = -1; ox <= 1; ++ox) {
      if (ox != 0 || oy != 0) Stamp(mask, x + ox, y + oy, outline);
    }
  }
  Stamp(mask, x, y, ink);
}

}  // namespace mkdata
