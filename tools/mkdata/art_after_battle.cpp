// The screens after a battle: continue after a loss, the clear screen with
// its rank and digits, and the ending screen.
#include <string>

#include "tools/mkdata/art.h"
#include "tools/mkdata/art_kit.h"
#include "tools/mkdata/cast.h"

namespace mkdata {
namespace {

void PaintContinue(Studio& studio) {
  const Rgb colour{96, 64, 80};
  {
    // The inner block ends this sheet's life before the button sheet takes the same name; each
    // sheet here gets its Finish call after the last drawing on it.
    Sheet sheet(studio, "battle_cont/bg.bmp");
    Canvas c = sheet.Whole();
    PaintPage(sheet, c, colour, "コンティニュー？");
    FitText(c, sheet.fonts(), "もう一度このステージに挑戦しますか？", 40, 272, 560, 32, 22, sheet.Colour(kInk));
    sheet.Finish();
  }
  // Give up: 0 normal, 2 pressed; retry: 1 normal, 3 pressed.
  Sheet sheet(studio, "battle_cont/bottun.bmp");
  sheet.ForEachCell([&](Canvas& c, int cell) {
    // Parity picks the label and the half of the sheet picks the look, so cell 2, even and not
    // below 2, is the first label pressed.
    PaintButton(sheet, c, cell % 2 == 0 ? "あきらめる" : "リトライ", {152, 96, 120}, cell < 2 ? Look::kNormal : Look::kPressed);
  });
  sheet.Finish();
}

void PaintClear(Studio& studio) {
  // Indexed by character type, in step with TankColour. The third name is spelled differently in
  // the character select and garage members, so this table can't stand in for theirs.
  static const char* const kArt[kCharacters] = {"blue", "tiger", "vint", "black"};
  for (int type = 0; type < kCharacters; ++type) {
    Sheet sheet(studio, std::string("battle_clear/bg_") + kArt[type] + ".bmp");
    Canvas c = sheet.Whole();
    PaintPage(sheet, c, Blend(TankColour(type, false), {40, 48, 80}, 40), "ステージクリア！");
    FillTankIcon(sheet, c, 40, 96, 260, 180, sheet.Colour(TankColour(type, false)));
    const std::uint8_t ink = sheet.Colour(kInk);
    FitText(c, sheet.fonts(), "タイム", 40, 336, 150, 32, 24, ink);
    FitText(c, sheet.fonts(), "命中率", 40, 384, 240, 32, 24, ink);
    FitText(c, sheet.fonts(), "残り体力", 40, 432, 240, 32, 24, ink);
    FitText(c, sheet.fonts(), "ランク", 488, 324, 120, 32, 24, ink);
    sheet.Finish();
  }
  {
    Sheet sheet(studio, "battle_clear/rank.bmp");
    // The cell number indexes both tables unchecked, so a sixth cell would read past their ends.
    static const char* const kRanks[5] = {"Ｓ", "Ａ", "Ｂ", "Ｃ", "Ｄ"};
    static const Rgb kColours[5] = {{248, 200, 64}, {224, 96, 80}, {88, 160, 224}, {104, 184, 104}, {152, 144, 160}};
    sheet.ForEachCell([&](Canvas& c, int cell) { PaintGlyphTile(sheet, c, kRanks[cell], kColours[cell]); });
    sheet.Finish();
  }
  // Digits 0..9, the time's separator and the sign after a percentage.
  Sheet sheet(studio, "battle_clear/suuzi.bmp");
  sheet.ForEachCell([&](Canvas& c, int cell) {
    // Digits are built by offset, cell 7 giving '7'; whatever lies above cell 10 becomes the
    // percent sign.
    const std::string glyph = cell < 10 ? std::string(1, static_cast<char>('0' + cell)) : cell == 10 ? ":" : "%";
    PaintGlyphTile(sheet, c, glyph, {184, 120, 56});
  });
  sheet.Finish();
}

void PaintEnding(Studio& studio) {
  const Rgb colour{48, 80, 136};
  {
    Sheet sheet(studio, "ending/ed_01.bmp");
    Canvas c = sheet.Whole();
    c.Fill(sheet.Unique(colour));
    FitTextOutlined(c, sheet.fonts(), "おしまい", 40, 80, 560, 96, 80, sheet.Colour({248, 220, 96}), sheet.Colour(kPlate));
    FitText(c, sheet.fonts(), "遊んでくれてありがとう！", 40, 200, 560, 40, 30, sheet.Colour(kInk));
    for (int k = 0; k < kCharacters; ++k) {
      // Icons 76 wide on a pitch of 84 leave 8 pixels between them; the fourth starts at 24 + 252
      // = 276 and ends at 352.
      FillTankIcon(sheet, c, 24 + 84 * k, 290, 76, 54, sheet.Colour(TankColour(k, false)));
    }
    sheet.Finish();
  }
  // Link page: 0 pressed, 1 normal; back to the title: 2 pressed, 3 normal.
  Sheet sheet(studio, "ending/button.bmp");
  sheet.ForEachCell([&](Canvas& c, int cell) {
    // The roles are swapped against the continue buttons: the half picks the label and parity the
    // look, so cell 2 is the title button pressed.
    PaintButton(sheet, c, cell < 2 ? "ホームページへ" : "タイトルへ", {72, 112, 184}, cell % 2 == 0 ? Look::kPressed : Look::kNormal);
  });
  sheet.Finish();
}

}  // namespace

void PaintAfterBattleArt(Studio& studio) {
  PaintContinue(studio);
  PaintClear(studio);
  PaintEnding(studio);
}

}  // namespace mkdata
