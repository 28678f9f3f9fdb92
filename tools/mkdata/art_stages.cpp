// The stages' pictures: a terrain per battle (ground under open air, palette
// entry 0 the air), a background per chapter (a sky and a landscape, wider
// than the view and narrower than the map, for the parallax) and a weather
// sheet per chapter (falling particles, keyed on the green (0, 254, 0)).
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/mkdata/art.h"
#include "tools/mkdata/art_kit.h"
#include "tools/mkdata/terrain_shape.h"

namespace mkdata {
namespace {

struct Theme {
  Rgb top;      // the surface layer: grass, sand, snow ...
  Rgb soil;     // the body of the ground
  Rgb stratum;  // thin bands in the soil
  Rgb deep;     // the bottom of the map
  Rgb pebble;
  Rgb sky;
  Rgb horizon;
  Rgb mountains;
  Rgb hills;
  Rgb hills_far;
  Rgb particle;
};

// One theme per chapter: meadow, desert, snow field, volcano, storm, night.
constexpr Theme kThemes[6] = {
    {{96, 184, 64}, {152, 104, 64}, {128, 88, 56}, {112, 80, 56}, {184, 168, 144}, {104, 168, 232}, {184, 216, 240},
     {120, 144, 184}, {80, 152, 80}, {104, 168, 96}, {120, 192, 72}},
    {{232, 200, 120}, {200, 144, 80}, {176, 120, 64}, {152, 104, 64}, {232, 216, 176}, {232, 176, 104}, {248, 216, 160},
     {184, 128, 96}, {216, 168, 104}, {200, 152, 96}, {224, 192, 136}},
    {{232, 240, 248}, {128, 144, 168}, {112, 128, 152}, {96, 104, 128}, {200, 208, 224}, {168, 200, 232}, {216, 232, 248},
     {200, 216, 232}, {224, 232, 240}, {192, 208, 224}, {240, 244, 248}},
    {{120, 104, 104}, {136, 64, 48}, {112, 48, 40}, {96, 40, 32}, {232, 120, 48}, {144, 72, 96}, {232, 128, 88},
     {88, 48, 64}, {104, 56, 56}, {128, 72, 64}, {248, 152, 56}},
    {{112, 136, 104}, {104, 104, 96}, {88, 88, 80}, {72, 72, 64}, {152, 152, 136}, {112, 120, 136}, {160, 168, 176},
     {88, 96, 112}, {96, 112, 96}, {120, 132, 120}, {144, 184, 232}},
    {{136, 120, 168}, {96, 88, 120}, {80, 72, 104}, {64, 56, 88}, {176, 168, 200}, {32, 40, 96}, {72, 80, 152},
     {56, 56, 104}, {64, 72, 112}, {80, 88, 128}, {248, 176, 216}},
};

// Stage index to chapter and battle: chapters of 3, 2, 2, 3, 3 and 2 battles.
void ChapterOf(int stage, int& chapter, int& battle) {
  static const int kFirst[7] = {0, 3, 5, 7, 10, 13, 15};
  chapter = 0;
  while (stage >= kFirst[chapter + 1]) ++chapter;
  battle = stage - kFirst[chapter] + 1;
}

// A fixed scatter of pebbles: a pixel hash, the same on every run.
bool Pebble(int x, int y, int stage) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                    static_cast<std::uint32_t>(stage) * 83492791u;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  return h % 997 == 0;
}

void PaintTerrain(Studio& studio, int stage) {
  int chapter = 0;
  int battle = 0;
  ChapterOf(stage, chapter, battle);
  char name[64];
  std::snprintf(name, sizeof name, "battle_bg/st%02d_%d.bmp", chapter, battle);
  Sheet sheet(studio, name);
  const Theme& t = kThemes[chapter];
  const std::uint8_t soil = sheet.Unique(t.soil);
  const std::uint8_t top = sheet.Colour(t.top);
  const std::uint8_t topsoil = sheet.Colour(Blend(t.top, t.soil, 60));
  const std::uint8_t stratum = sheet.Colour(t.stratum);
  const std::uint8_t deep = sheet.Colour(t.deep);
  const std::uint8_t pebble = sheet.Colour(t.pebble);
  const std::vector<std::uint8_t> ground = GroundOf(stage);
  Canvas c = sheet.Whole();
  for (int x = 0; x < kMapWidth; ++x) {
    int depth = 0;  // ground pixels above this one since the last air
    for (int y = 0; y < kMapHeight; ++y) {
      if (ground[static_cast<std::size_t>(y) * kMapWidth + x] == 0) {
        depth = 0;
        continue;
      }
      std::uint8_t colour = soil;
      if (depth < 6) {
        colour = top;
      } else if (depth < 12) {
        colour = topsoil;
      } else if (y >= kMapHeight - 48) {
        colour = deep;
      } else if ((depth + static_cast<int>(6 * std::sin(x / 40.0 + stage))) % 44 < 2) {
        colour = stratum;
      } else if (Pebble(x, y, stage)) {
        colour = pebble;
      }
      c.Plot(x, y, colour);
      ++depth;
    }
  }
  sheet.Finish();
}

void PaintBackground(Studio& studio, int chapter) {
  char name[64];
  std::snprintf(name, sizeof name, "battle_bg/st%02d_bg.bmp", chapter);
  Sheet sheet(studio, name);
  const Theme& t = kThemes[chapter];
  Canvas c = sheet.Whole();
  const int w = c.width();
  const int h = c.height();
  c.Fill(sheet.Unique(t.sky));
  c.FillRect(0, 250, w, 60, sheet.Colour(Blend(t.sky, t.horizon, 50)));
  c.FillRect(0, 310, w, 90, sheet.Colour(t.horizon));
  // The sun, or the moon and stars at night.
  const std::uint8_t light = sheet.Colour(chapter == 5 ? Rgb{232, 232, 200} : Rgb{248, 240, 176});
  c.FillCircle(860, 110, chapter == 5 ? 34 : 46, light);
  if (chapter == 5) {
    for (int k = 0; k < 60; ++k) c.FillRect((k * 383) % w, (k * 157) % 240, 2, 2, light);
  } else {
    const std::uint8_t cloud = sheet.Colour(chapter == 3 ? Rgb{120, 88, 104} : Rgb{240, 244, 248});
    for (int k = 0; k < 5; ++k) {
      const double x = 120 + k * 230;
      const double y = 80 + (k % 3) * 45;
      c.FillEllipse(x, y, 60, 16, cloud);
      c.FillEllipse(x + 30, y - 10, 36, 16, cloud);
    }
  }
  // Far mountains, then two rows of hills.
  std::vector<Point> mountains{{0, 420}};
  for (int x = 0; x <= w; x += 40) mountains.push_back({double(x), 330 - 70 * std::abs(std::sin(x / 150.0 + chapter))});
  mountains.push_back({double(w), 420});
  c.FillPolygon(mountains, sheet.Colour(t.mountains));
  const std::uint8_t far = sheet.Colour(t.hills_far);
  const std::uint8_t near = sheet.Colour(t.hills);
  for (int x = 0; x < w; ++x) {
    const int ridge = 420 + static_cast<int>(25 * std::sin(x / 90.0 + chapter * 2));
    const int front = 500 + static_cast<int>(30 * std::sin(x / 130.0 + chapter));
    c.FillRect(x, ridge, 1, front - ridge, far);
    c.FillRect(x, front, 1, h - front, near);
  }
  sheet.Finish();
}

// Weather particles of a chapter: leaves, sand, snow, embers, rain, petals;
// the ten cells turn the particle a tenth of a turn each.
void PaintWeather(Studio& studio, int chapter) {
  char name[64];
  std::snprintf(name, sizeof name, "wind/wind_%02d.bmp", chapter);
  Sheet sheet(studio, name);
  const Theme& t = kThemes[chapter];
  const std::uint8_t detail = sheet.Colour(Scale(t.particle, 70));
  sheet.ForEachCell([&](Canvas& c, int cell) {
    const Point centre{48, 48};
    const double turn = cell * 36.0;
    const std::uint8_t fill = sheet.Unique(t.particle);
    switch (chapter) {
      case 0:
      case 5: {  // a leaf or a petal
        std::vector<Point> leaf;
        for (int k = 0; k < 16; ++k) {
          const double a = k * 2 * 3.14159265358979 / 16;
          leaf.push_back(Turn({centre.x + 18 * std::cos(a), centre.y + 8 * std::sin(a) * (chapter == 5 ? 1.3 : 1)},
                              centre, turn));
        }
        c.FillPolygon(leaf, fill);
        c.Line(Turn({centre.x - 16, centre.y}, centre, turn), Turn({centre.x + 16, centre.y}, centre, turn), 1.5,
               detail);
        break;
      }
      case 2:  // a snowflake
        for (int k = 0; k < 3; ++k) {
          c.Line(Turn({centre.x - 16, centre.y}, centre, turn + 60 * k),
                 Turn({centre.x + 16, centre.y}, centre, turn + 60 * k), 5, fill);
        }
        c.FillCircle(centre.x, centre.y, 4, detail);
        break;
      case 4:  // rain drops
        for (int k = 0; k < 3; ++k) {
          const double x = 26 + 22 * k;
          const double y = 20 + std::fmod(cell * 6.0 + k * 17, 40);
          c.Line({x + 4, y}, {x - 4, y + 26}, 4, fill);
        }
        break;
      default:  // grains of sand or embers
        for (int k = 0; k < 5; ++k) {
          const Point p = Turn({centre.x + 10 + 3 * k, centre.y}, centre, turn + 72 * k);
          c.FillCircle(p.x, p.y, 6, fill);
        }
        c.FillCircle(centre.x, centre.y, 3, detail);
        break;
    }
  });
  sheet.Finish();
}

}  // namespace

void PaintStageArt(Studio& studio) {
  for (int stage = 0; stage < kStages; ++stage) PaintTerrain(studio, stage);
  for (int chapter = 0; chapter < 6; ++chapter) PaintBackground(studio, chapter);
  for (int chapter = 0; chapter < 6; ++chapter) PaintWeather(studio, chapter);
}

}  // namespace mkdata
