/*
 * Builds the shared pictures from canvas primitives. Where a Sheet is passed in, colours become
 * palette indices through it, and shapes are laid back to front so that later ones cover earlier
 * ones. Text takes one path: a size search yields a mask, which is then stamped centred in its
 * box. Stars, arrows and turned points are plain geometry, with the colour index, where one is
 * needed, supplied by the caller.
 */
#include "tools/mkdata/art_kit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace mkdata {
namespace {

// Renders the text anew at each size, going down from max_size, and takes the first mask that fits
// both ways.
Mask FittedMask(Fonts& fonts, std::string_view text, int w, int h, int max_size) {
  for (int size = max_size; size > 6; --size) {
    Mask m = fonts.Text(text, size);
    if (m.width <= w && m.height <= h) return m;
  }
  // Size 6 is the floor and is not measured, so a long text may overhang the box; a max_size of 6
  // or less lands here at once.
  return fonts.Text(text, 6);
}

}  // namespace

void FitText(Canvas& c, Fonts& fonts, std::string_view text, int x, int y, int w, int h, int max_size,
             std::uint8_t ink) {
  const Mask m = FittedMask(fonts, text, w, h, max_size);
  c.Stamp(m, x + (w - m.width) / 2, y + (h - m.height) / 2, ink);
}

void FitTextOutlined(Canvas& c, Fonts& fonts, std::string_view text, int x, int y, int w, int h, int max_size,
                     std::uint8_t ink, std::uint8_t outline) {
  // The search gives up two pixels each way for the outline, but centring uses the full box: a
  // mask w - 2 wide starts at x + 1.
  const Mask m = FittedMask(fonts, text, w - 2, h - 2, max_size);
  c.StampOutlined(m, x + (w - m.width) / 2, y + (h - m.height) / 2, ink, outline);
}

void PaintButton(Sheet& sheet, Canvas& c, std::string_view label, Rgb base, Look look) {
  Rgb face = base;
  switch (look) {
    case Look::kNormal: break;
    case Look::kHover: face = Blend(base, {248, 252, 248}, 30); break;
    case Look::kPressed: face = Scale(base, 70); break;
    case Look::kDisabled: face = Blend(base, {136, 136, 136}, 75); break;
    case Look::kSelected: face = Blend(base, {248, 232, 96}, 45); break;
  }
  const std::uint8_t rim = sheet.Colour(kPlate);
  const std::uint8_t fill = sheet.Unique(face);
  const std::uint8_t ink = sheet.Colour(look == Look::kDisabled ? Rgb{176, 176, 176} : kInk);
  const int w = c.width();
  const int h = c.height();
  // A button 20 high gets radius 5; from 32 up it stays at 8.
  const int radius = std::min(8, h / 4);
  c.FillRoundRect(0, 0, w, h, radius, rim);
  c.FillRoundRect(2, 2, w - 4, h - 4, radius, fill);
  if (look == Look::kSelected || look == Look::kHover) {
    // The highlight stops short of both corners, so it does not spill over their rounding.
    c.FillRect(radius, 2, w - 2 * radius, 2, sheet.Colour(Blend(face, {248, 252, 248}, 50)));
  }
  // A pressed button's label sits one pixel lower; small buttons get no
  // outline around the label, so the face keeps the most pixels.
  const int shift = look == Look::kPressed ? 1 : 0;
  if (h >= 24) {
    FitTextOutlined(c, sheet.fonts(), label, 4, 2 + shift, w - 8, h - 4, h * 2 / 3, ink, rim);
  } else {
    FitText(c, sheet.fonts(), label, 3, 2 + shift, w - 6, h - 4, h - 4, ink);
  }
}

void PaintGlyphTile(Sheet& sheet, Canvas& c, std::string_view glyph, Rgb tile) {
  const std::uint8_t fill = sheet.Unique(tile);
  const std::uint8_t ink = sheet.Colour(kInk);
  c.FillRoundRect(0, 0, c.width(), c.height(), std::min(c.width(), c.height()) / 5, fill);
  FitText(c, sheet.fonts(), glyph, 1, 1, c.width() - 2, c.height() - 2, c.height(), ink);
}

void FillTankIcon(Sheet& sheet, Canvas& c, int x, int y, int w, int h, std::uint8_t body) {
  const std::uint8_t outline = sheet.Colour(kPlate);
  const std::uint8_t track = sheet.Colour({88, 88, 104});
  // The tank is designed on a 56 x 40 grid; a box 112 x 40 gives u = 2 and v = 1, stretching it
  // sideways only.
  const double u = w / 56.0;
  const double v = h / 40.0;
  auto at = [&](double px, double py) { return Point{x + px * u, y + py * v}; };
  // The barrel goes first so that the turret covers its inner end; the track goes last, over the
  // hull's lower edge.
  c.Line(at(24, 14), at(4, 8), 4 * v, outline);
  c.FillEllipse(x + 30 * u, y + 16 * v, 11 * u, 8 * v, body);
  c.FillPolygon({at(4, 30), at(8, 20), at(50, 20), at(53, 30)}, body);
  c.FillRoundRect(x + static_cast<int>(3 * u), y + static_cast<int>(29 * v), static_cast<int>(50 * u),
                  static_cast<int>(9 * v), static_cast<int>(4 * v), track);
}

void PaintPage(Sheet& sheet, Canvas& c, Rgb base, std::string_view title) {
  c.Fill(sheet.Unique(base));
  const std::uint8_t band = sheet.Colour(Scale(base, 70));
  const std::uint8_t frame = sheet.Colour(Blend(base, {248, 252, 248}, 40));
  c.FillRect(0, 0, c.width(), 56, band);
  c.FillRect(0, 56, c.width(), 3, frame);
  c.FrameRect(4, 62, c.width() - 8, c.height() - 66, 2, frame);
  FitTextOutlined(c, sheet.fonts(), title, 16, 6, c.width() - 32, 46, 36, sheet.Colour(kInk), sheet.Colour(kPlate));
}

void FillStar(Canvas& c, double cx, double cy, double outer, double inner, double turn_degrees, std::uint8_t colour) {
  std::vector<Point> points;
  for (int i = 0; i < 10; ++i) {
    // With y growing downwards, -90 puts the first point straight up; even steps are tips, odd
    // ones notches.
    const double a = (turn_degrees - 90 + 36.0 * i) * std::numbers::pi / 180;
    const double r = i % 2 == 0 ? outer : inner;
    points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  c.FillPolygon(points, colour);
}

void FillArrow(Canvas& c, Point tip, double angle_degrees, double length, double width, std::uint8_t colour) {
  const double a = angle_degrees * std::numbers::pi / 180;
  const double ux = std::cos(a);
  const double uy = std::sin(a);
  // The head never takes more than 55% of the length, so a shaft remains: length 20 and width 8
  // give min(11, 9.6) = 9.6.
  const double head = std::min(length * 0.55, width * 1.2);
  const Point base{tip.x - ux * head, tip.y - uy * head};
  const Point tail{tip.x - ux * length, tip.y - uy * length};
  const double nx = -uy;
  const double ny = ux;
  c.FillPolygon({tip, {base.x + nx * width / 2, base.y + ny * width / 2}, {base.x - nx * width / 2, base.y - ny * width / 2}},
                colour);
  c.Line(base, tail, width / 2.5, colour);
}

Point Turn(Point p, Point centre, double degrees) {
  const double a = degrees * std::numbers::pi / 180;
  const double dx = p.x - centre.x;
  const double dy = p.y - centre.y;
  // An offset of (1, 0) turned by 90 becomes (0, 1), which is below the centre on screen.
  return {centre.x + dx * std::cos(a) - dy * std::sin(a), centre.y + dx * std::sin(a) + dy * std::cos(a)};
}

}  // namespace mkdata
