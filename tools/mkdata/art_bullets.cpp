// The bullet sheets: cells 0..8 the bullet flying up (0), turning through
// left (4) to down (8) in steps of 22.5 degrees (the game mirrors them for
// the right-hand directions), cells 9..16 the puffs of its trail, newest
// first; and the glowing trail of a powered bullet.
#include <vector>

#include "tools/mkdata/art.h"
#include "tools/mkdata/art_kit.h"

namespace mkdata {
namespace {

constexpr Point kCentre{32, 32};

// A shape drawn along +x (forward) turned to the screen angle (0 right, 90 down).
std::vector<Point> Aim(const std::vector<Point>& local, double angle) {
  std::vector<Point> out;
  for (const Point& p : local) out.push_back(Turn({kCentre.x + p.x, kCentre.y + p.y}, kCentre, angle));
  return out;
}

struct Bullet {
  const char* member;
  Rgb body;
  Rgb detail;
  Rgb puff;
  std::vector<Point> shape;     // the body, forward along +x
  std::vector<Point> accent;    // nose, fins or flame
};

const std::vector<Bullet>& Bullets() {
  static const std::vector<Bullet> kBullets = {
      {"bullet/tama.bmp", {120, 136, 168}, {216, 224, 240}, {184, 184, 192},
       {{14, 0}, {8, -7}, {-12, -7}, {-14, 0}, {-12, 7}, {8, 7}},
       {{14, 0}, {8, -7}, {8, 7}}},
      {"bullet/Item_missile.bmp", {208, 88, 192}, {248, 232, 96}, {224, 176, 216},
       {{18, 0}, {12, -5}, {-14, -5}, {-14, 5}, {12, 5}},
       {{-6, -5}, {-16, -12}, {-16, 12}, {-6, 5}}},
      {"bullet/koudan.bmp", {216, 152, 56}, {248, 224, 144}, {200, 176, 144},
       {{16, 0}, {6, -8}, {-14, -8}, {-14, 8}, {6, 8}},
       {{-14, -8}, {-8, -8}, {-8, 8}, {-14, 8}}},
      {"bullet/laser.bmp", {72, 224, 240}, {232, 252, 248}, {144, 224, 240},
       {{24, 0}, {18, -5}, {-22, -5}, {-26, 0}, {-22, 5}, {18, 5}},
       {{18, 0}, {14, -2}, {-18, -2}, {-18, 2}, {14, 2}}},
      {"bullet/missile.bmp", {96, 176, 104}, {248, 152, 56}, {192, 200, 176},
       {{18, 0}, {12, -6}, {-12, -6}, {-12, 6}, {12, 6}},
       {{-12, -4}, {-22, 0}, {-12, 4}}},
  };
  return kBullets;
}

void PaintBullet(Studio& studio, const Bullet& bullet) {
  Sheet sheet(studio, bullet.member);
  const std::uint8_t outline = sheet.Colour(kPlate);
  const std::uint8_t detail = sheet.Colour(bullet.detail);
  sheet.ForEachCell([&](Canvas& c, int cell) {
    if (cell <= 8) {
      const double angle = 270 - 22.5 * cell;
      std::vector<Point> rim;
      for (const Point& p : bullet.shape) rim.push_back({p.x * 1.15 + (p.x > 0 ? 1 : -1), p.y * 1.25});
      c.FillPolygon(Aim(rim, angle), outline);
      c.FillPolygon(Aim(bullet.shape, angle), sheet.Unique(bullet.body));
      c.FillPolygon(Aim(bullet.accent, angle), detail);
      return;
    }
    // Trail puffs shrink from the newest (cell 9) to the oldest (cell 16).
    const int age = cell - 9;
    const double r = 12 - age * 0.9;
    c.FillCircle(kCentre.x, kCentre.y, r, sheet.Unique(Blend(bullet.puff, {232, 232, 240}, age * 10)));
    c.FillCircle(kCentre.x - r / 3, kCentre.y - r / 3, r / 3, detail);
  });
  sheet.Finish();
}

void PaintPoweredTrail(Studio& studio) {
  Sheet sheet(studio, "bullet/p_up.bmp");
  const std::uint8_t core = sheet.Colour({248, 248, 168});
  sheet.ForEachCell([&](Canvas& c, int cell) {
    const double r = 15 - cell * 1.4;
    c.FillCircle(kCentre.x, kCentre.y, r, sheet.Unique(Blend({248, 96, 40}, {248, 200, 72}, cell * 12)));
    c.FillCircle(kCentre.x, kCentre.y, r * 0.45, core);
  });
  sheet.Finish();
}

}  // namespace

void PaintBulletArt(Studio& studio) {
  for (const Bullet& b : Bullets()) PaintBullet(studio, b);
  PaintPoweredTrail(studio);
}

}  // namespace mkdata
