// Explosions and what they leave: the nine explosion sheets (bursts growing
// over their 24 cells), the crater stamps and damage maps (round, data only),
// and the item, transformation, tornado and fire-wall effects.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "tools/mkdata/art.h"
#include "tools/mkdata/art_kit.h"

namespace mkdata {
namespace {

std::string Numbered(const char* pattern, int n) {
  char name[64];
  std::snprintf(name, sizeof name, pattern, n);
  return name;
}

// A spiky burst: points alternate between the outer and an inner radius.
std::vector<Point> Burst(Point centre, double outer, double inner, int spikes, double turn) {
  std::vector<Point> points;
  for (int i = 0; i < 2 * spikes; ++i) {
    const double r = i % 2 == 0 ? outer : inner;
    points.push_back(Turn({centre.x + r, centre.y}, centre, turn + 180.0 * i / spikes));
  }
  return points;
}

// Groups A (sheets 1-3), B (4-6) and C (7-9) differ in colour, the three
// sheets of a group in the shape of their bursts.
void PaintExplosion(Studio& studio, int n) {
  Sheet sheet(studio, Numbered("bomb_effect/bomb_%02d.bmp", n));
  static const Rgb kFire[3] = {{240, 120, 40}, {88, 152, 248}, {248, 208, 56}};
  static const Rgb kCore[3] = {{248, 232, 144}, {208, 240, 248}, {248, 248, 200}};
  const int group = (n - 1) / 3;
  const int variant = (n - 1) % 3;
  const std::uint8_t core = sheet.Colour(kCore[group]);
  const std::uint8_t smoke = sheet.Colour({168, 160, 160});
  sheet.ForEachCell([&](Canvas& c, int cell) {
    // The impact lies 40 pixels above the cell's bottom, in the middle.
    const double grow = std::min(1.0, (cell + 1) / 10.0);
    const double outer = 14 + 58 * grow;
    const Point centre{105, 120 - outer * 0.45};
    const Rgb fire = cell < 14 ? kFire[group] : Blend(kFire[group], {152, 144, 144}, (cell - 13) * 9);
    const std::uint8_t body = sheet.Unique(fire);
    if (cell >= 20) c.FillCircle(centre.x, centre.y - 6, outer * 0.55, smoke);
    c.FillPolygon(Burst(centre, outer, outer * (0.62 + 0.08 * variant), 7 + 2 * variant, cell * 9.0), body);
    const double hollow = cell < 12 ? 0 : outer * (cell - 11) / 14.0;
    if (hollow > 0) {
      c.FillCircle(centre.x, centre.y, hollow, 0);
    } else {
      c.FillCircle(centre.x, centre.y, outer * 0.42, core);
    }
  });
  sheet.Finish();
}

// Crater stamp n: a disc of non-zero pixels, the part of the terrain a hit cuts.
void PaintStamp(Studio& studio, int n) {
  Sheet sheet(studio, Numbered("chakudan/stp%02d.bmp", n));
  Canvas c = sheet.Whole();
  const double r = c.width() / 2.0;
  c.FillCircle(r, r, r, sheet.Colour({248, 252, 248}));
  sheet.Finish();
}

// Damage map n: a disc whose value (the pixel's palette index, 1..255) is the
// damage base there, highest in the middle. Normal shots 1..16, transformed
// 17..32, four tiers per character; the tier raises the peak.
void PaintDamageMap(Studio& studio, int n) {
  Sheet sheet(studio, Numbered("chakudan/dm%02d.bmp", n));
  // Index v must hold value v: 255 different colours in value order.
  for (int v = 1; v <= 255; ++v) {
    const std::uint8_t index = sheet.Colour({static_cast<std::uint8_t>(v % 32 * 8),
                                             static_cast<std::uint8_t>(64 + v / 32 * 24), 128});
    if (index != v) throw std::logic_error("damage map palette out of order");
  }
  const int i = n - 1;
  const bool special = i >= 16;
  const int tier = i % 4;
  const int peak = std::min(255, (special ? 180 : 120) + 20 * tier);
  Canvas c = sheet.Whole();
  const double r = c.width() / 2.0;
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < c.width(); ++x) {
      const double d = std::hypot(x + 0.5 - r, y + 0.5 - r) / r;
      if (d > 1) continue;
      c.Plot(x, y, static_cast<std::uint8_t>(std::max(1, static_cast<int>(peak * (1 - 0.8 * d)))));
    }
  }
  sheet.Finish();
}

// The item effect around a tank that used an item (the tank at (96, 128)): a
// ring of light rising and widening, with sparkles.
void PaintItemEffect(Studio& studio) {
  Sheet sheet(studio, "effects/item.bmp");
  const std::uint8_t sparkle = sheet.Colour({248, 240, 160});
  sheet.ForEachCell([&](Canvas& c, int cell) {
    const Point centre{96, 128.0 - 4 * cell};
    const double r = 26 + 5 * cell;
    c.FillRing(centre.x, centre.y, r - 10, r, sheet.Unique({120, 232, 168}));
    for (int k = 0; k < 6; ++k) {
      const Point p = Turn({centre.x + r + 6, centre.y}, centre, cell * 20.0 + k * 60);
      FillStar(c, p.x, p.y, 7, 3, cell * 15.0, sparkle);
    }
  });
  sheet.Finish();
}

// The transformation effect, centred on the cell: rings and turning rays.
void PaintTransformEffect(Studio& studio) {
  Sheet sheet(studio, "effects/henkei.bmp");
  const std::uint8_t ray = sheet.Colour({248, 248, 200});
  sheet.ForEachCell([&](Canvas& c, int cell) {
    const Point centre{134, 134};
    const double r = 34 + 7 * cell;
    c.FillRing(centre.x, centre.y, r - 16, r, sheet.Unique({184, 120, 248}));
    for (int k = 0; k < 8; ++k) {
      const Point inner = Turn({centre.x + r * 0.3, centre.y}, centre, cell * 12.0 + k * 45);
      const Point outer = Turn({centre.x + r * 0.75, centre.y}, centre, cell * 12.0 + k * 45);
      c.Line(inner, outer, 4, ray);
    }
  });
  sheet.Finish();
}

// Tiles of the tornado and fire-wall columns, stacked upward from the bottom
// of the map; the column's cells shift from frame to frame.
void PaintColumn(Studio& studio, const char* member, Rgb body, Rgb streak, bool fire) {
  Sheet sheet(studio, member);
  const std::uint8_t light = sheet.Colour(streak);
  sheet.ForEachCell([&](Canvas& c, int cell) {
    const std::uint8_t fill = sheet.Unique(body);
    const double phase = cell * 2 * 3.14159265358979 / 16;
    std::vector<Point> outline;
    for (int y = 0; y <= 72; y += 4) outline.push_back({44 - 26 - 5 * std::sin(phase + y / 11.0), double(y)});
    for (int y = 72; y >= 0; y -= 4) outline.push_back({44 + 26 + 5 * std::sin(phase + 1 + y / 11.0), double(y)});
    c.FillPolygon(outline, fill);
    for (int k = 0; k < 3; ++k) {
      const double y = std::fmod(cell * 4.5 + k * 24, 72.0);
      if (fire) {
        const double x = 28 + 16 * std::sin(phase + k * 2.1);
        c.FillPolygon({{x - 7, y + 14}, {x, y - 8}, {x + 7, y + 14}}, light);
      } else {
        c.Line({22, y}, {66, y + 10}, 4, light);
      }
    }
  });
  sheet.Finish();
}

}  // namespace

void PaintBlastArt(Studio& studio) {
  for (int n = 1; n <= 32; ++n) PaintDamageMap(studio, n);
  for (int n = 1; n <= 24; ++n) PaintStamp(studio, n);
  for (int n = 1; n <= 9; ++n) PaintExplosion(studio, n);
  PaintItemEffect(studio);
  PaintTransformEffect(studio);
  PaintColumn(studio, "effects/tatumaki.bmp", {144, 160, 184}, {208, 220, 232}, false);
  PaintColumn(studio, "effects/FIREWALL.bmp", {232, 88, 40}, {248, 216, 80}, true);
}

}  // namespace mkdata
