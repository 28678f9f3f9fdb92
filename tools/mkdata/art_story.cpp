// The story scenes' pictures: a backdrop per chapter and one for the ending,
// the message frame, and for every person a standing picture, a face sheet
// (normal, smiling, angry, surprised; opaque, on the colour of the frame's
// face box) and a mouth sheet (closed, half open, open) that the scripts lay
// over the face while the person's voice plays.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/mkdata/art.h"
#include "tools/mkdata/art_kit.h"
#include "tools/mkdata/cast.h"

namespace mkdata {
namespace {

// The standing picture and the face sheet both take their skin colour through SkinOf, so a person
// looks the same in both.
const Rgb kSkin{248, 216, 176};
const Rgb kTurtleSkin{152, 216, 112};

Rgb SkinOf(const Person& p) { return p.id == "kota" ? kTurtleSkin : kSkin; }

void PaintBackdrops(Studio& studio) {
  struct Backdrop {
    Rgb sky;
    Rgb ground;
    const char* caption;
  };
  static const Backdrop kBackdrops[7] = {
      {{120, 176, 232}, {96, 168, 80}, "第１章　訓練"},  {{232, 184, 120}, {208, 160, 96}, "第２章　変身"},
      {{176, 208, 240}, {224, 232, 240}, "第３章　出撃"}, {{152, 80, 96}, {104, 56, 56}, "第４章　反撃"},
      {{120, 128, 144}, {96, 112, 96}, "第５章　嵐"},    {{40, 48, 104}, {72, 72, 112}, "第６章　決戦"},
      {{248, 184, 136}, {120, 176, 96}, "エンディング"},
  };
  // Indices 0 to 5 become adv/bg_01.bmp to adv/bg_06.bmp, and index 6, the last row of the table,
  // is the ending. A further chapter has to go in before that row, with the array size and both
  // bounds here raised to match.
  for (int k = 0; k < 7; ++k) {
    char name[32];
    if (k < 6) {
      std::snprintf(name, sizeof name, "adv/bg_%02d.bmp", k + 1);
    } else {
      std::snprintf(name, sizeof name, "adv/bg_ed.bmp");
    }
    Sheet sheet(studio, name);
    Canvas c = sheet.Whole();
    const Backdrop& b = kBackdrops[k];
    c.Fill(sheet.Unique(b.sky));
    const std::uint8_t ground = sheet.Colour(b.ground);
    std::vector<Point> hills{{0, 480}};
    // The outline starts and ends at the bottom corners, so the polygon fills everything under the
    // curve. The crest stays between y 270 and 330, and k shifts the wave so that each backdrop
    // gets different hills: at x 0 it lies at 300 for k = 0 and at about 325 for k = 1.
    for (int x = 0; x <= 640; x += 20) hills.push_back({double(x), 300 + 30 * std::sin(x / 70.0 + k)});
    hills.push_back({640, 480});
    c.FillPolygon(hills, ground);
    // A base building on the hills, and the chapter's caption.
    const std::uint8_t wall = sheet.Colour(Blend(b.ground, {200, 200, 208}, 50));
    c.FillRect(420, 236, 140, 80, wall);
    c.FillPolygon({{410, 240}, {490, 200}, {570, 240}}, wall);
    FitText(c, sheet.fonts(), b.caption, 16, 12, 300, 32, 24, sheet.Colour(kInk));
    sheet.Finish();
  }
}

// Shared by PaintFrame and PaintFace. The face cells are opaque, so their corners only blend into
// the frame while both use this one colour.
const Rgb kFaceBox{64, 80, 144};

void PaintFrame(Studio& studio) {
  Sheet sheet(studio, "adv/frame.bmp");
  Canvas c = sheet.Whole();
  // The second rectangle lies 4 pixels further in on each side, which leaves the first one visible
  // as a border.
  c.FillRoundRect(4, 4, 632, 152, 14, sheet.Colour({176, 192, 232}));
  c.FillRoundRect(8, 8, 624, 144, 12, sheet.Unique({40, 56, 112}));
  c.FillRect(16, 16, 128, 128, sheet.Colour(kFaceBox));  // the face's place
  sheet.Finish();
}

// Shapes are laid from back to front, and an outline is a slightly larger shape painted first:
// radius 46 under radius 44 leaves a rim of 2 pixels.
void PaintStanding(Studio& studio, const Person& p) {
  Sheet sheet(studio, "adv/chr_" + std::string(p.id) + ".bmp");
  Canvas c = sheet.Whole();
  const std::uint8_t outline = sheet.Colour(kPlate);
  const std::uint8_t skin = sheet.Colour(SkinOf(p));
  const std::uint8_t cloth = sheet.Unique(p.colour);
  if (p.id == "kota") {
    // The body painted later reaches down to y 300, so only the lower part of this ellipse stays
    // visible.
    c.FillEllipse(120, 300, 26, 16, skin);
    c.FillCircle(120, 110, 46, outline);
    c.FillCircle(120, 110, 44, skin);
    c.FillEllipse(120, 220, 92, 80, outline);
    c.FillEllipse(120, 220, 89, 77, cloth);
    c.FillEllipse(120, 220, 40, 34, sheet.Colour(Scale(p.colour, 75)));
  } else {
    c.FillPolygon({{40, 320}, {60, 170}, {180, 170}, {200, 320}}, outline);
    c.FillPolygon({{44, 320}, {63, 174}, {177, 174}, {196, 320}}, cloth);
    c.FillCircle(120, 110, 56, outline);
    c.FillCircle(120, 110, 54, skin);
    // Painted after the head to cover its top. It ends at y 98, just clear of the eyes, which
    // start at y 102.
    c.FillEllipse(120, 72, 58, 26, cloth);  // cap in their colour
  }
  // Both figures have their head centred on (120, 110), so one pair of eyes serves either branch.
  for (int side : {-1, 1}) c.FillCircle(120 + side * 18, 108, 6, outline);
  FitTextOutlined(c, sheet.fonts(), p.name, 20, 280, 200, 36, 28, sheet.Colour(kInk), outline);
  sheet.Finish();
}

// The face: eyes by expression, the mouth closed; the mouth sheet matches it.
constexpr Point kMouth{64, 92};

void PaintFace(Studio& studio, const Person& p) {
  Sheet sheet(studio, "adv/face_" + std::string(p.id) + ".bmp");
  const std::uint8_t outline = sheet.Colour(kPlate);
  const std::uint8_t skin = sheet.Colour(SkinOf(p));
  const std::uint8_t lips = sheet.Colour({176, 72, 72});
  const std::uint8_t box = sheet.Colour(kFaceBox);
  sheet.ForEachCell([&](Canvas& c, int cell) {
    // Filling the whole cell first gives the corners outside the rounded panel the colour of the
    // frame's box.
    c.Fill(box);
    c.FillRoundRect(2, 2, 124, 124, 16, sheet.Unique(p.colour));
    c.FillCircle(64, 70, 44, outline);
    c.FillCircle(64, 70, 42, skin);
    for (int side : {-1, 1}) {
      const double x = 64 + side * 16;
      switch (cell) {
        case 1:  // smiling: closed, curved eyes
          c.Line({x - 6, 64}, {x, 58}, 3, outline);
          c.Line({x, 58}, {x + 6, 64}, 3, outline);
          break;
        case 2:  // angry: slanted brows
          // Multiplying by side mirrors the brow, so that the inner end is the lower one on both
          // sides: (56, 56) to (40, 50) on the left, (72, 56) to (88, 50) on the right.
          c.Line({x - 8 * side, 56}, {x + 8 * side, 50}, 4, outline);
          c.FillCircle(x, 64, 5, outline);
          break;
        case 3:  // surprised: wide eyes
          c.FillCircle(x, 62, 8, sheet.Colour(kInk));
          c.FillCircle(x, 62, 4, outline);
          break;
        default:
          c.FillCircle(x, 62, 5, outline);
          break;
      }
    }
    // Each expression gets this same closed mouth. Cell 0 of PaintMouth repeats the rectangle, so
    // the two must change together or the mouth will jump when the sheet is laid over the face.
    c.FillRect(static_cast<int>(kMouth.x) - 12, static_cast<int>(kMouth.y) - 2, 24, 5, lips);
  });
  sheet.Finish();
}

// Only the mouth is painted and the rest of the cell is left alone. Positions come from kMouth in
// face coordinates, which makes the mouth land in the right place when both cells are drawn at the
// same spot.
void PaintMouth(Studio& studio, const Person& p) {
  Sheet sheet(studio, "adv/mouth_" + std::string(p.id) + ".bmp");
  const std::uint8_t inside = sheet.Colour({96, 32, 48});
  sheet.ForEachCell([&](Canvas& c, int cell) {
    const std::uint8_t lips = sheet.Unique({176, 72, 72});
    if (cell == 0) {
      c.FillRect(static_cast<int>(kMouth.x) - 12, static_cast<int>(kMouth.y) - 2, 24, 5, lips);
      return;
    }
    // The centre moves down as the mouth opens, so it opens mostly downward. With 6 the lips span
    // y 82 to 104, with 11 they span 79.5 to 111.5, just inside the skin circle that ends at y
    // 112.
    const double open = cell == 1 ? 6 : 11;
    c.FillEllipse(kMouth.x, kMouth.y + open / 2 - 2, 15, open + 5, lips);
    c.FillEllipse(kMouth.x, kMouth.y + open / 2 - 2, 7, open - 2, inside);
  });
  sheet.Finish();
}

}  // namespace

// The cast list drives the last three painters: a person added there gets all three pictures
// without a change here. File names are built from the id, so ids must be distinct.
void PaintStoryArt(Studio& studio) {
  PaintBackdrops(studio);
  PaintFrame(studio);
  for (const Person& p : StoryCast()) {
    PaintStanding(studio, p);
    PaintFace(studio, p);
    PaintMouth(studio, p);
  }
}

}  // namespace mkdata
