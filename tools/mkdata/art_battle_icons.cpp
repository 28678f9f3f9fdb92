// The small pictures of the battle view: the turn marker, the mouse cursor,
// the life gauge, the damage digits, the radar and its markers, and the idle
// figure beside the player's tank.
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "tools/mkdata/art.h"
#include "tools/mkdata/art_kit.h"
#include "tools/mkdata/pixel_font.h"

namespace mkdata {
namespace {

void PaintTurnMarker(Studio& studio) {
  Sheet sheet(studio, "battle_chr_icon/turn_cursor.bmp");
  const std::uint8_t outline = sheet.Colour(kPlate);
  sheet.ForEachCell([&](Canvas& c, int cell) {
    // A downward arrow that bobs over the five cells.
    static const int kDrop[5] = {0, 3, 6, 3, 1};
    const double top = 4 + kDrop[cell];
    c.FillPolygon({{1, top}, {15, top}, {15, top + 12}, {16, top + 12}, {8, top + 26}, {0, top + 12}, {1, top + 12}},
                  outline);
    c.FillPolygon({{3, top + 2}, {13, top + 2}, {13, top + 13}, {8, top + 23}, {3, top + 13}},
                  sheet.Unique({248, 200, 48}));
  });
  sheet.Finish();
}

void PaintMouseCursor(Studio& studio) {
  Sheet sheet(studio, "battle_chr_icon/mouse_cursor.bmp");
  const std::uint8_t outline = sheet.Colour(kPlate);
  // Scroll arrows 1..8 (up, up-left, left, down-left, down, down-right,
  // right, up-right): the tip where the battle's drawing offset puts the
  // mouse position, the angle on the screen (0 right, 90 down).
  struct Arrow {
    Point tip;
    double angle;
  };
  static const Arrow kArrows[9] = {{{0, 0}, 0},        {{16, 1}, 270},   {{1, 1}, 225},   {{1, 16}, 180},
                                   {{1, 31}, 135},     {{16, 31}, 90},   {{31, 31}, 45},  {{31, 16}, 0},
                                   {{31, 1}, 315}};
  sheet.ForEachCell([&](Canvas& c, int cell) {
    const std::uint8_t fill = sheet.Unique(cell == 0 ? Rgb{240, 240, 232} : Rgb{248, 168, 48});
    if (cell == 0) {
      const std::vector<Point> pointer = {{1, 1}, {1, 24}, {7, 18}, {12, 28}, {16, 26}, {11, 17}, {19, 17}};
      c.FillPolygon(pointer, fill);
      for (std::size_t i = 0; i < pointer.size(); ++i) c.Line(pointer[i], pointer[(i + 1) % pointer.size()], 1, outline);
      return;
    }
    const Arrow& a = kArrows[cell];
    FillArrow(c, a.tip, a.angle, 26, 16, outline);
    const double back = a.angle * std::numbers::pi / 180;
    FillArrow(c, {a.tip.x - 2.5 * std::cos(back), a.tip.y - 2.5 * std::sin(back)}, a.angle, 22, 11, fill);
  });
  sheet.Finish();
}

// The life gauge under a tank: cell 0 full, each further cell a thirtieth
// emptier. The bar inside is 29 pixels wide, so full and empty parts never
// cover the same area.
void PaintLifeGauge(Studio& studio) {
  Sheet sheet(studio, "battle_chr_icon/life.bmp");
  const std::uint8_t outline = sheet.Colour(kPlate);
  sheet.ForEachCell([&](Canvas& c, int cell) {
    const int full = std::max(1, (30 - cell) * 29 / 30);
    const int left = 30 - cell;
    const Rgb colour = left > 20 ? Rgb{96, 224, 88} : left > 9 ? Rgb{240, 208, 64} : Rgb{240, 88, 64};
    c.Fill(outline);
    c.FillRect(1, 1, 29, 6, sheet.Unique({72, 64, 96}));
    c.FillRect(1, 1, full, 6, sheet.Unique(colour));
  });
  sheet.Finish();
}

// The damage digits: cells 0..9 green digits, 10..19 the red digits of the
// rising damage number, 20 '+', 21 '-'.
void PaintDamageDigits(Studio& studio) {
  Sheet sheet(studio, "battle_chr_icon/chr_suzi.bmp");
  const std::uint8_t ink = sheet.Colour(kInk);
  sheet.ForEachCell([&](Canvas& c, int cell) {
    const char glyph = cell < 20 ? static_cast<char>('0' + cell % 10) : cell == 20 ? '+' : '-';
    c.Fill(sheet.Unique(cell < 10 ? Rgb{56, 168, 72} : Rgb{208, 48, 56}));
    c.Stamp(SmallGlyph(glyph), 2, 1, ink);
  });
  sheet.Finish();
}

// The radar: palette index 1 is the air colour and 4 the ground colour, as
// the battle writes them; every map load covers the whole picture.
void PaintRadar(Studio& studio) {
  Sheet sheet(studio, "battle_bg/map_radar.bmp");
  Canvas c = sheet.Whole();
  const std::uint8_t air = sheet.Unique({40, 56, 112});
  sheet.Colour({88, 104, 160});
  sheet.Colour({136, 152, 200});
  const std::uint8_t ground = sheet.Colour({136, 200, 96});
  if (air != 1 || ground != 4) throw std::logic_error("radar palette out of order");
  c.Fill(air);
  for (int x = 0; x < c.width(); ++x) {
    const int top = 60 + static_cast<int>(8 * std::sin(x / 12.0));
    c.FillRect(x, top, 1, c.height() - top, ground);
  }
  sheet.Finish();
}

// Radar markers: 0 the player's tank, 1 an enemy, 2 an ally.
void PaintRadarMarkers(Studio& studio) {
  Sheet sheet(studio, "battle_bg/map_maker.bmp");
  static const Rgb kColours[3] = {{248, 232, 72}, {248, 72, 72}, {72, 216, 248}};
  sheet.ForEachCell([&](Canvas& c, int cell) { c.Fill(sheet.Unique(kColours[cell])); });
  sheet.Finish();
}

// The figure that stands beside the player's tank when the player waits: a
// little turtle whose arms, head and hop change from cell to cell.
void PaintIdleFigure(Studio& studio) {
  Sheet sheet(studio, "battle_chr/KOTA.bmp");
  const std::uint8_t outline = sheet.Colour(kPlate);
  const std::uint8_t skin = sheet.Colour({152, 216, 112});
  const std::uint8_t eye = sheet.Colour({248, 252, 248});
  const std::uint8_t pupil = sheet.Colour({56, 48, 72});
  sheet.ForEachCell([&](Canvas& c, int cell) {
    const double hop = 4 * std::abs(std::sin(cell * 0.7));
    const double arm = -60 + (cell * 37) % 120;
    const Point body{32, 52 - hop};
    // Legs, arms and head behind the shell.
    c.FillEllipse(body.x - 10, 72 - hop / 2, 6, 5, skin);
    c.FillEllipse(body.x + 10, 72 - hop / 2, 6, 5, skin);
    for (int side : {-1, 1}) {
      const Point shoulder{body.x + side * 14, body.y - 4};
      const Point hand = Turn({shoulder.x + side * 12, shoulder.y}, shoulder, side * arm);
      c.Line(shoulder, hand, 6, skin);
    }
    const Point head{body.x + (cell % 5 - 2) * 1.5, body.y - 24};
    c.FillCircle(head.x, head.y, 11, outline);
    c.FillCircle(head.x, head.y, 10, skin);
    const bool blink = cell % 9 == 4;
    for (int side : {-1, 1}) {
      if (blink) {
        c.FillRect(static_cast<int>(head.x + side * 4 - 2), static_cast<int>(head.y - 2), 4, 1, pupil);
      } else {
        c.FillCircle(head.x + side * 4, head.y - 2, 3, eye);
        c.FillCircle(head.x + side * 4, head.y - 1.5, 1.5, pupil);
      }
    }
    // The shell, in the cell's identity colour, with its pattern.
    c.FillEllipse(body.x, body.y, 19, 16, outline);
    const std::uint8_t shell = sheet.Unique({72, 160, 88});
    c.FillEllipse(body.x, body.y, 17.5, 14.5, shell);
    c.FillEllipse(body.x, body.y, 7, 6, sheet.Colour({48, 120, 64}));
  });
  sheet.Finish();
}

}  // namespace

void PaintBattleIconArt(Studio& studio) {
  PaintTurnMarker(studio);
  PaintMouseCursor(studio);
  PaintLifeGauge(studio);
  PaintDamageDigits(studio);
  PaintRadar(studio);
  PaintRadarMarkers(studio);
  PaintIdleFigure(studio);
}

}  // namespace mkdata
