// The battle panel: its frame picture, drawn in three pieces, and the sheets
// of portraits, items, lights, turn banners, digits, marks and help labels.
#include <string>

#include "tools/mkdata/art.h"
#include "tools/mkdata/art_kit.h"
#include "tools/mkdata/cast.h"
#include "tools/mkdata/pixel_font.h"

namespace mkdata {
namespace {

constexpr const char* kTypeKanji[kCharacters] = {"青", "虎", "双", "黒"};

// The frame: the shot-limit box at the top, the turn display on the right and
// the control strip along the bottom; everything else is transparent.
void PaintFrame(Studio& studio) {
  Sheet sheet(studio, "battle_bg/panel.bmp");
  Canvas c = sheet.Whole();
  Fonts& fonts = sheet.fonts();
  const std::uint8_t body = sheet.Unique({64, 80, 112});
  const std::uint8_t rim = sheet.Colour({120, 136, 176});
  const std::uint8_t well = sheet.Colour({40, 48, 80});
  const std::uint8_t ink = sheet.Colour(kInk);

  // Shot limit: 102 x 64 at (252, 0), the digit at (288, 16).
  c.FillRect(252, 0, 102, 64, rim);
  c.FillRect(254, 0, 98, 62, body);
  c.FillRect(286, 14, 36, 50, well);
  FitText(c, fonts, "残", 254, 14, 30, 24, 16, ink);
  FitText(c, fonts, "弾", 254, 38, 30, 24, 16, ink);
  FitText(c, fonts, "発", 322, 30, 30, 28, 16, ink);

  // Turn display: 110 x 62 at (530, 300); the banner lies at (528, 311).
  c.FillRect(530, 300, 110, 62, rim);
  c.FillRect(532, 302, 108, 60, body);
  FitText(c, fonts, "ターン", 560, 300, 60, 11, 10, ink);

  // Control strip: 640 x 118 at (0, 362).
  c.FillRect(0, 362, 640, 118, rim);
  c.FillRect(0, 364, 640, 116, body);
  c.FillCircle(74, 427, 46, rim);
  c.FillCircle(74, 427, 44, well);
  for (int degrees = 0; degrees < 180; degrees += 15) {
    const Point outer = Turn({74 - 44, 427}, {74, 427}, degrees);
    const Point inner = Turn({74 - 38, 427}, {74, 427}, degrees);
    c.Line(inner, outer, 1, rim);
  }
  FitText(c, fonts, "角度", 54, 442, 40, 12, 11, ink);
  c.FillRect(137, 370, 52, 52, rim);                         // portrait and camera button
  for (int k = 0; k < 4; ++k) c.FillRect(187 + 35 * k, 393, 36, 28, well);  // item slots
  FitText(c, fonts, "アイテム", 190, 380, 136, 12, 11, ink);
  FitText(c, fonts, "ディレイ", 380, 384, 56, 14, 11, ink);
  c.FillRect(384, 399, 52, 18, well);
  struct Bar {
    int y;
    const char* label;
  };
  for (const Bar& bar : {Bar{428, "体力"}, Bar{444, "パワー"}, Bar{460, "移動"}}) {
    c.FillRect(223, bar.y - 1, 324, 12, rim);
    c.FillRect(225, bar.y, 320, 10, well);
    FitText(c, fonts, bar.label, 180, bar.y - 1, 42, 12, 11, ink);
  }
  c.FillRect(516, 389, 36, 36, rim);                          // radar switch
  FitText(c, fonts, "レーダー", 500, 376, 68, 12, 11, ink);
  c.FillRect(569, 398, 62, 62, rim);                          // emblem, and the turn clock over it
  c.FillRect(571, 400, 58, 58, well);
  FitText(c, fonts, "残り時間", 569, 384, 62, 12, 11, ink);
  c.FillRect(41, 468, 66, 8, rim);                            // wind bar
  c.FillRect(43, 469, 62, 6, well);
  c.FillRect(73, 467, 2, 10, ink);
  FitText(c, fonts, "風", 22, 464, 16, 14, 12, ink);
  sheet.Finish();
}

void PaintPortraits(Studio& studio) {
  Sheet sheet(studio, "battle_bg/panel_A.bmp");
  const std::uint8_t ink = sheet.Colour(kInk);
  const std::uint8_t outline = sheet.Colour(kPlate);
  sheet.ForEachCell([&](Canvas& c, int cell) {
    const int type = cell % kCharacters;
    const bool transformed = cell >= kCharacters;
    c.FillRoundRect(2, 2, 44, 44, 8, outline);
    c.FillRoundRect(4, 4, 40, 40, 7, sheet.Unique(TankColour(type, transformed)));
    FitTextOutlined(c, sheet.fonts(), kTypeKanji[type], 8, 8, 32, 32, 28, ink, outline);
    if (transformed) FillStar(c, 38, 38, 8, 3.5, 0, sheet.Colour({248, 232, 96}));
  });
  sheet.Finish();
}

void PaintItemIcons(Studio& studio) {
  Sheet sheet(studio, "battle_bg/panel_item.bmp");
  static const char* const kIcons[7] = {"回", "弾", "瞬", "×２", "全", "×３", ""};
  static const Rgb kColours[7] = {{96, 200, 104}, {216, 96, 64}, {136, 104, 224}, {224, 168, 48},
                                  {72, 224, 176}, {232, 120, 40}, {96, 104, 128}};
  const std::uint8_t ink = sheet.Colour(kInk);
  const std::uint8_t outline = sheet.Colour(kPlate);
  sheet.ForEachCell([&](Canvas& c, int cell) {
    c.Fill(sheet.Unique(kColours[cell]));
    c.FrameRect(0, 0, 32, 24, 1, outline);
    if (cell < 6) FitTextOutlined(c, sheet.fonts(), kIcons[cell], 8, 3, 24, 19, 16, ink, outline);
  });
  sheet.Finish();
}

void PaintLights(Studio& studio) {
  Sheet sheet(studio, "battle_bg/panel_light.bmp");
  const std::uint8_t ink = sheet.Colour(kInk);
  const std::uint8_t outline = sheet.Colour(kPlate);
  sheet.ForEachCell([&](Canvas& c, int cell) {
    if (cell < 2) {
      // The radar switch: lit while the radar is shown (cell 0).
      c.Fill(sheet.Unique(cell == 0 ? Rgb{72, 216, 96} : Rgb{64, 88, 72}));
      c.FillCircle(16, 18, 9, sheet.Colour(cell == 0 ? Rgb{176, 248, 184} : Rgb{88, 112, 96}));
      return;
    }
    // Mode buttons: three cells (normal, pressed, disabled) per character,
    // the normal mode of types 0..2 from cell 2, the transformed mode of
    // types 0..3 from cell 11.
    const bool transformed = cell >= 11;
    const int type = (cell - (transformed ? 11 : 2)) / 3;
    const int look = (cell - (transformed ? 11 : 2)) % 3;
    Rgb base = TankColour(type, transformed);
    if (look == 1) base = Scale(base, 70);
    if (look == 2) base = Blend(base, {136, 136, 136}, 75);
    c.Fill(outline);
    c.FillRect(1, 1, 30, 30, sheet.Unique(base));
    FitTextOutlined(c, sheet.fonts(), transformed ? "変身" : "通常", 2, 8, 28, 20, 13,
                    look == 2 ? sheet.Colour({176, 176, 176}) : ink, outline);
  });
  sheet.Finish();
}

void PaintTurnBanners(Studio& studio) {
  Sheet sheet(studio, "battle_bg/panel_turn.bmp");
  // Cells 0..2 the characters of types 0..2, 3 the enemy soldiers, 4 the
  // commander, 5 the character of type 3.
  struct Banner {
    const char* name;
    Rgb colour;
  };
  const Banner kBanners[6] = {{"ブルー", TankColour(0, false)}, {"タイガー", TankColour(1, false)},
                              {"デュアル", TankColour(2, false)}, {"敵", TankColour(5, false)},
                              {"司令", TankColour(6, false)},     {"ブラック", TankColour(3, false)}};
  const std::uint8_t ink = sheet.Colour(kInk);
  const std::uint8_t outline = sheet.Colour(kPlate);
  sheet.ForEachCell([&](Canvas& c, int cell) {
    c.FillRoundRect(2, 8, 108, 64, 10, outline);
    c.FillRoundRect(4, 10, 104, 60, 9, sheet.Unique(kBanners[cell].colour));
    FitTextOutlined(c, sheet.fonts(), kBanners[cell].name, 8, 14, 96, 26, 22, ink, outline);
    FitTextOutlined(c, sheet.fonts(), "のターン", 8, 42, 96, 24, 18, ink, outline);
  });
  sheet.Finish();
}

// Digit sheets: tiles in the sheet's own tint; digit d in cell first + d.
void PaintDigits(Studio& studio, const char* member, Rgb tint, int first, const char* extra) {
  Sheet sheet(studio, member);
  sheet.ForEachCell([&](Canvas& c, int cell) {
    const int digit = cell - first;
    const std::string glyph = digit >= 0 && digit <= 9 ? std::string(1, static_cast<char>('0' + digit)) : extra;
    PaintGlyphTile(sheet, c, glyph, tint);
  });
  sheet.Finish();
}

// The 8 x 8 slope and angle digits: cell 0 '-', cells 1..10 the digits.
void PaintSmallDigits(Studio& studio) {
  Sheet sheet(studio, "battle_bg/panel_C03.bmp");
  const std::uint8_t ink = sheet.Colour(kInk);
  sheet.ForEachCell([&](Canvas& c, int cell) {
    c.Fill(sheet.Unique({88, 120, 200}));
    c.Stamp(SmallGlyph(cell == 0 ? '-' : static_cast<char>('0' + cell - 1)), 2, 1, ink);
  });
  sheet.Finish();
}

void PaintPowerMarks(Studio& studio) {
  Sheet sheet(studio, "battle_bg/panel_cursor.bmp");
  const std::uint8_t outline = sheet.Colour(kPlate);
  sheet.ForEachCell([&](Canvas& c, int cell) {
    // Cell 0 sits above the power bar and points down at it, cell 1 below it.
    const std::uint8_t fill = sheet.Unique(cell == 0 ? Rgb{248, 216, 64} : Rgb{104, 200, 248});
    if (cell == 0) {
      c.FillPolygon({{0, 1}, {16, 1}, {8, 15}}, outline);
      c.FillPolygon({{2, 2}, {14, 2}, {8, 13}}, fill);
    } else {
      c.FillPolygon({{0, 15}, {16, 15}, {8, 1}}, outline);
      c.FillPolygon({{2, 14}, {14, 14}, {8, 3}}, fill);
    }
  });
  sheet.Finish();
}

void PaintExitButton(Studio& studio) {
  Sheet sheet(studio, "battle_bg/panel_exit.bmp");
  sheet.ForEachCell([&](Canvas& c, int cell) {
    PaintButton(sheet, c, "終了", {184, 72, 72}, cell == 0 ? Look::kNormal : Look::kPressed);
  });
  sheet.Finish();
}

void PaintHelpLabels(Studio& studio) {
  Sheet sheet(studio, "help/help.bmp");
  // What each label explains, by where the panel shows it.
  static const char* const kHelp[6][2] = {
      {"モード切替", "Ｆ３　Ｆ４"}, {"カメラ", "自分の戦車へ"},   {"角度", "↑↓キー"},
      {"アイテム", "Ｆ６～Ｆ９"},   {"ディレイ", "小さい順に行動"}, {"レーダー", "Ｔａｂキー"},
  };
  const std::uint8_t ink = sheet.Colour({40, 48, 88});
  const std::uint8_t rim = sheet.Colour(kPlate);
  sheet.ForEachCell([&](Canvas& c, int cell) {
    c.FillRoundRect(0, 0, 120, 64, 10, rim);
    c.FillRoundRect(2, 2, 116, 60, 9, sheet.Unique({240, 236, 200}));
    FitText(c, sheet.fonts(), kHelp[cell][0], 6, 8, 108, 22, 18, ink);
    FitText(c, sheet.fonts(), kHelp[cell][1], 6, 34, 108, 22, 16, ink);
  });
  sheet.Finish();
}

}  // namespace

void PaintPanelArt(Studio& studio) {
  PaintPortraits(studio);
  PaintItemIcons(studio);
  PaintLights(studio);
  PaintTurnBanners(studio);
  PaintDigits(studio, "battle_bg/panel_C01.bmp", {200, 72, 64}, 0, "∞");
  PaintDigits(studio, "battle_bg/panel_C02.bmp", {64, 120, 184}, 0, ":");
  PaintSmallDigits(studio);
  PaintDigits(studio, "battle_bg/panel_C04.bmp", {200, 152, 48}, 0, "");
  PaintDigits(studio, "battle_bg/panel_C05.bmp", {112, 88, 176}, 0, "");
  PaintFrame(studio);
  PaintPowerMarks(studio);
  PaintExitButton(studio);
  PaintHelpLabels(studio);
}

}  // namespace mkdata
