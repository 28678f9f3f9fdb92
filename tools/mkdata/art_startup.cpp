// The logo shown at start-up and the loading screen's turning wheel.
#include "tools/mkdata/art.h"
#include "tools/mkdata/art_kit.h"

namespace mkdata {
namespace {

void PaintLogo(Studio& studio) {
  Sheet sheet(studio, "title/cledit.bmp");
  Canvas c = sheet.Whole();
  c.Fill(sheet.Unique({32, 64, 120}));
  const std::uint8_t band = sheet.Colour({56, 96, 160});
  c.FillRect(0, 150, 640, 180, band);
  const std::uint8_t ink = sheet.Colour(kInk);
  const std::uint8_t outline = sheet.Colour(kPlate);
  FitTextOutlined(c, sheet.fonts(), "KAME", 0, 160, 640, 110, 96, sheet.Colour({248, 220, 96}), outline);
  FitText(c, sheet.fonts(), "砲撃戦ゲーム", 0, 272, 640, 48, 36, ink);
  FitText(c, sheet.fonts(), "このゲームのデータは自動生成された仮のものです", 0, 400, 640, 32, 20, ink);
  sheet.Finish();
}

void PaintLoadingWheel(Studio& studio) {
  Sheet sheet(studio, "nowload/load.bmp");
  const std::uint8_t hub = sheet.Colour({248, 220, 96});
  sheet.ForEachCell([&](Canvas& c, int cell) {
    const Point centre{48, 44};
    const std::uint8_t rim = sheet.Unique({72, 168, 232});
    c.FillRing(centre.x, centre.y, 28, 40, rim);
    // Four spokes turned a little further in every cell.
    for (int k = 0; k < 4; ++k) {
      const Point end = Turn({centre.x + 30, centre.y}, centre, cell * 360.0 / 13 / 4 + k * 90);
      c.Line(centre, end, 7, rim);
    }
    const Point knob = Turn({centre.x + 34, centre.y}, centre, cell * 360.0 / 13 / 4);
    c.FillCircle(knob.x, knob.y, 6, hub);
    // The hub is a ring: its middle keeps the cell's own colour, which the
    // tests read back at the centre of the screen.
    c.FillRing(centre.x, centre.y, 4, 8, hub);
  });
  sheet.Finish();
}

}  // namespace

void PaintStartupArt(Studio& studio) {
  PaintLogo(studio);
  PaintLoadingWheel(studio);
}

}  // namespace mkdata
