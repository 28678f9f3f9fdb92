// The character select page, the pass-code entry and the garage.
#include <string>

#include "tools/mkdata/art.h"
#include "tools/mkdata/art_kit.h"
#include "tools/mkdata/cast.h"

namespace mkdata {
namespace {

// Indexed by character type, like the two member-name tables below and the life and movement
// figures; a change of order has to be made in all of them and agree with TankColour.
constexpr const char* kNames[kCharacters] = {"ブルー", "タイガー", "デュアル", "ブラック"};
// Pieces of member names, not display text. The third character is "dual" in this folder and
// "vinta" in the garage, so each path needs its own table.
constexpr const char* kPictureArt[kCharacters] = {"blue", "tiger", "dual", "black"};
constexpr const char* kGarageArt[kCharacters] = {"blue", "tiger", "vinta", "black"};

// The big items by kind, as the garage offers them.
constexpr const char* kItemNames[6] = {"回復", "ミサイル", "テレポート", "２連射", "全回復", "３連射"};
// Short marks drawn large on the item tiles, where the full names would have to shrink. Names,
// marks, colours and help texts share the item kind as index.
constexpr const char* kItemMarks[6] = {"回", "弾", "瞬", "×２", "全", "×３"};
constexpr Rgb kItemColours[6] = {{96, 200, 104}, {216, 96, 64}, {136, 104, 224}, {224, 168, 48}, {72, 224, 176}, {232, 120, 40}};
// Each row holds a heading and one line of explanation, which PaintGarage draws at two different
// sizes.
constexpr const char* kItemHelp[6][2] = {
    {"回復", "体力を４割回復します"},         {"アイテムミサイル", "当たった敵を３ターンしびれさせる"},
    {"テレポート", "弾の落ちた場所へ移動します"}, {"２連射", "このターン２回撃てます"},
    {"全回復", "体力をすべて回復します"},      {"３連射", "このターン３回撃てます"},
};

// Life and movement of the four characters, for the parameter panel.
constexpr int kLife[kCharacters] = {950, 1100, 990, 1500};
// The largest values, 1500 life and 70 movement, are the divisors in PaintParameters. A larger
// entry needs a new divisor there too, or its bar runs past the well.
constexpr int kMove[kCharacters] = {50, 44, 64, 70};

const Rgb kPageColour{56, 72, 120};

void PaintPages(Studio& studio) {
  {
    Sheet sheet(studio, "chr_sel/bg_base.bmp");
    Canvas c = sheet.Whole();
    PaintPage(sheet, c, kPageColour, "キャラクター選択");
    c.FillRect(8, 362, 624, 80, sheet.Colour(Scale(kPageColour, 75)));
    sheet.Finish();
  }
  for (int type = 0; type < kCharacters; ++type) {
    // The leading std::string makes + join text; two plain character pointers can't be added.
    Sheet sheet(studio, std::string("chr_sel/bg_") + kPictureArt[type] + ".bmp");
    Canvas c = sheet.Whole();
    const Rgb colour = TankColour(type, false);
    c.Fill(sheet.Unique(Blend(colour, {248, 252, 248}, 55)));
    c.FillRect(0, 0, 640, 56, sheet.Colour(Scale(colour, 80)));
    FitTextOutlined(c, sheet.fonts(), "キャラクター選択", 16, 6, 608, 46, 36, sheet.Colour(kInk), sheet.Colour(kPlate));
    FillTankIcon(sheet, c, 40, 90, 300, 214, sheet.Colour(colour));
    FitTextOutlined(c, sheet.fonts(), kNames[type], 360, 100, 260, 64, 48, sheet.Colour(kInk), sheet.Colour(kPlate));
    FitText(c, sheet.fonts(), "ステージ", 460, 332, 92, 28, 20, sheet.Colour(kPlate));
    sheet.Finish();
  }
}

void PaintPassMessages(Studio& studio) {
  static const char* const kMessages[9] = {
      "パスコードを入力してください",  "そのパスコードはありません",     "そのパスコードは使用済みです",
      "これ以上レベルは上がりません",  "レベルアップ！　新しい段階です", "新しいキャラクターが使えます！",
      "ガレージに全回復が入りました",  "ガレージに３連射が入りました",   "レベルアップ！",
  };
  // Members count from 1 and the table from 0, so pass_1 shows the first message.
  for (int n = 1; n <= 9; ++n) {
    Sheet sheet(studio, "chr_sel/pass_" + std::to_string(n) + ".bmp");
    Canvas c = sheet.Whole();
    // The prompt and the two rejected-code messages share one colour; messages 4 to 9, about
    // levels, characters and items, take the other.
    c.FillRect(2, 2, 380, 108, sheet.Unique(n <= 3 ? Rgb{56, 80, 136} : Rgb{72, 120, 88}));
    FitText(c, sheet.fonts(), kMessages[n - 1], 8, 6, 368, 34, 22, sheet.Colour(kInk));
    // The entry row: the typed characters are drawn over it at y 264.
    c.FillRect(40, 44, 320, 40, sheet.Colour({32, 40, 80}));
    sheet.Finish();
  }
}

void PaintButtons(Studio& studio) {
  {
    // Character buttons 0..3 normal, 5..8 selected (also pressed and under
    // the mouse); cell 4 is spare.
    Sheet sheet(studio, "chr_sel/select.bmp");
    sheet.ForEachCell([&](Canvas& c, int cell) {
      // The spare cell has to leave early: 4 % 5 is 4, one past the last character. A cell 9 would
      // give the same index, so the sheet must end at cell 8.
      if (cell == 4) {
        c.Fill(sheet.Unique({112, 112, 128}));
        return;
      }
      const int type = cell % 5;
      const bool selected = cell >= 5;
      const Rgb colour = TankColour(type, false);
      // The panel painted next covers all but the rim of this fill, which stays visible as a
      // frame, yellow on a selected button.
      c.Fill(sheet.Colour(selected ? Rgb{248, 216, 72} : kPlate));
      c.FillRect(3, 3, 66, 58, sheet.Unique(Blend(colour, {248, 252, 248}, selected ? 55 : 35)));
      FillTankIcon(sheet, c, 10, 6, 52, 36, sheet.Colour(colour));
      FitText(c, sheet.fonts(), kNames[type], 4, 44, 64, 16, 14, sheet.Colour(kPlate));
    });
    sheet.Finish();
  }
  {
    // Start, pass code, garage, back: cells 0..3 under the mouse, 4..7
    // normal, 8..11 pressed.
    Sheet sheet(studio, "chr_sel/bottun.bmp");
    static const char* const kLabels[4] = {"出撃", "パスコード", "ガレージ", "もどる"};
    static const Look kLooks[3] = {Look::kHover, Look::kNormal, Look::kPressed};
    // The remainder picks the label and the quotient the look: cell 6 gives label 2, the garage,
    // and look 1, normal.
    sheet.ForEachCell([&](Canvas& c, int cell) { PaintButton(sheet, c, kLabels[cell % 4], {80, 112, 176}, kLooks[cell / 4]); });
    sheet.Finish();
  }
}

void PaintParameters(Studio& studio) {
  // Cell 4 x type + tier: the character, its pass-level tier and its strengths.
  Sheet sheet(studio, "chr_sel/parameta.bmp");
  const std::uint8_t ink = sheet.Colour(kInk);
  const std::uint8_t well = sheet.Colour({40, 48, 80});
  const std::uint8_t bar = sheet.Colour({248, 200, 72});
  sheet.ForEachCell([&](Canvas& c, int cell) {
    // Cell 9, for example, is type 2 at tier 1.
    const int type = cell / 4;
    const int tier = cell % 4;
    c.Fill(sheet.Unique(Scale(TankColour(type, false), 80)));
    FitText(c, sheet.fonts(), std::string(kNames[type]) + "　段階" + std::to_string(tier), 30, 2, 210, 20, 16, ink);
    // Percentages of the strongest character. Multiplying before dividing matters in integers: 950
    // * 100 / 1500 is 63, while 950 / 1500 would be 0. Strength depends on the tier alone, from 40
    // at tier 0 to 100 at tier 3.
    const int values[3] = {kLife[type] * 100 / 1500, kMove[type] * 100 / 70, 40 + 20 * tier};
    static const char* const kLabels[3] = {"体力", "移動", "威力"};
    for (int k = 0; k < 3; ++k) {
      const int y = 24 + 13 * k;
      FitText(c, sheet.fonts(), kLabels[k], 30, y, 36, 12, 11, ink);
      c.FillRect(70, y + 2, 170, 8, well);
      // A full bar is 170 pixels, the width of the well beneath it; 63 percent becomes 63 * 170 /
      // 100 = 107 pixels. The well goes first so that its uncovered end shows what is lacking.
      c.FillRect(70, y + 2, values[k] * 170 / 100, 8, bar);
    }
  });
  sheet.Finish();
}

void PaintStageNumbers(Studio& studio) {
  // Cell = stage index: chapter and battle within it.
  static const int kChapter[15] = {0, 0, 0, 1, 1, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5};
  // Battles count from 1 and start again with each chapter, while chapters are stored from 0 and
  // raised by one when drawn: cell 5 has chapter 2 and battle 1 and reads 3－1. Both tables end at
  // index 14.
  static const int kBattle[15] = {1, 2, 3, 1, 2, 1, 2, 1, 2, 3, 1, 2, 3, 1, 2};
  Sheet sheet(studio, "chr_sel/suuzi.bmp");
  sheet.ForEachCell([&](Canvas& c, int cell) {
    PaintGlyphTile(sheet, c, std::to_string(kChapter[cell] + 1) + "－" + std::to_string(kBattle[cell]), {200, 96, 64});
  });
  sheet.Finish();
}

void PaintEntryCharacters(Studio& studio) {
  // 0..9 digits, 10..35 the letters A..Z, 36 the cursor on a character, 37
  // the cursor after the last one.
  Sheet sheet(studio, "chr_sel/PASS_MOJI.bmp");
  sheet.ForEachCell([&](Canvas& c, int cell) {
    if (cell == 36) {
      // Just the border is drawn, leaving the middle of the cell unpainted, unlike the solid bar
      // of the next cursor.
      c.FrameRect(0, 0, 32, 32, 3, sheet.Unique({248, 216, 72}));
    } else if (cell == 37) {
      c.FillRect(4, 24, 24, 6, sheet.Unique({248, 216, 72}));
    } else {
      // Letters start at cell 10, so cell 12 is 'A' + 2, which is 'C'.
      const char glyph = cell < 10 ? static_cast<char>('0' + cell) : static_cast<char>('A' + cell - 10);
      PaintGlyphTile(sheet, c, std::string(1, glyph), {72, 104, 168});
    }
  });
  sheet.Finish();
}

void PaintGarage(Studio& studio) {
  for (int type = 0; type < kCharacters; ++type) {
    Sheet sheet(studio, std::string("garage/garage_") + kGarageArt[type] + ".bmp");
    Canvas c = sheet.Whole();
    PaintPage(sheet, c, Blend(TankColour(type, false), {72, 72, 88}, 45), std::string("ガレージ　") + kNames[type]);
    const std::uint8_t well = sheet.Colour({48, 56, 80});
    c.FillRect(40, 64, 192, 288, well);
    const std::uint8_t ink = sheet.Colour(kInk);
    FitText(c, sheet.fonts(), "装備スロット", 272, 356, 232, 24, 18, ink);
    // The pitch of 59 is one less than the width, so neighbouring wells overlap by a pixel and
    // join into one strip from x 270 to 507.
    for (int j = 0; j < 4; ++j) c.FillRect(270 + 59 * j, 382, 60, 60, well);
    sheet.Finish();
  }
  {
    // Put, remove, back: 0 put disabled, 1 remove disabled, 2..4 under the
    // mouse, 5..7 normal, 8..10 pressed.
    Sheet sheet(studio, "garage/icon.bmp");
    static const char* const kLabels[3] = {"装備", "はずす", "もどる"};
    sheet.ForEachCell([&](Canvas& c, int cell) {
      const Rgb colour{96, 120, 168};
      if (cell < 2) {
        PaintButton(sheet, c, kLabels[cell], colour, Look::kDisabled);
      } else {
        static const Look kLooks[3] = {Look::kHover, Look::kNormal, Look::kPressed};
        // The two disabled cells come first and back has none, so the regular grid of three labels
        // by three looks starts at cell 2. Cell 6 becomes 4: label 1, remove, and look 1, normal.
        PaintButton(sheet, c, kLabels[(cell - 2) % 3], colour, kLooks[(cell - 2) / 3]);
      }
    });
    sheet.Finish();
  }
  {
    Sheet sheet(studio, "garage/item.bmp");
    sheet.ForEachCell([&](Canvas& c, int cell) {
      c.FillRect(2, 2, 76, 84, sheet.Unique(kItemColours[cell]));
      FitTextOutlined(c, sheet.fonts(), kItemMarks[cell], 8, 10, 64, 48, 40, sheet.Colour(kInk), sheet.Colour(kPlate));
      FitText(c, sheet.fonts(), kItemNames[cell], 4, 62, 72, 20, 14, sheet.Colour(kPlate));
    });
    sheet.Finish();
  }
  {
    // Slot contents: cell 0 empty, cell k + 1 item kind k.
    Sheet sheet(studio, "garage/item_mini.bmp");
    sheet.ForEachCell([&](Canvas& c, int cell) {
      if (cell == 0) {
        c.FrameRect(4, 4, 48, 48, 4, sheet.Unique({120, 128, 152}));
        return;
      }
      // Cell 0 has already returned, so the subtraction can't fall below kind 0.
      c.FillRoundRect(2, 2, 52, 52, 8, sheet.Unique(kItemColours[cell - 1]));
      FitTextOutlined(c, sheet.fonts(), kItemMarks[cell - 1], 8, 8, 40, 40, 32, sheet.Colour(kInk), sheet.Colour(kPlate));
    });
    sheet.Finish();
  }
  for (int n = 1; n <= 9; ++n) {
    // m1..m6 describe the big items, m7 greets, m8 after a put, m9 after a removal.
    static const char* const kNotes[3][2] = {{"ガレージ", "アイテムを選んで装備しよう"},
                                             {"装備しました", "次の戦闘から使えます"},
                                             {"はずしました", "スロットが空きました"}};
    // Both tables have rows of two strings, so one pointer serves either: n = 6 takes the last
    // help row and n = 7 the first note.
    const char* const* lines = n <= 6 ? kItemHelp[n - 1] : kNotes[n - 7];
    Sheet sheet(studio, "garage/m" + std::to_string(n) + ".bmp");
    Canvas c = sheet.Whole();
    // The range test is repeated because members 7 to 9 have no item kind, and n - 1 would run
    // past the six colours.
    c.FillRect(2, 2, 300, 140, sheet.Unique(n <= 6 ? Blend(kItemColours[n - 1], {40, 48, 80}, 55) : Rgb{64, 80, 120}));
    FitText(c, sheet.fonts(), lines[0], 10, 14, 284, 40, 28, sheet.Colour(kInk));
    FitText(c, sheet.fonts(), lines[1], 10, 72, 284, 40, 18, sheet.Colour(kInk));
    sheet.Finish();
  }
  for (const char* member : {"garage/sel_big.bmp", "garage/sel_mini.bmp"}) {
    Sheet sheet(studio, member);
    Canvas c = sheet.Whole();
    // The frame takes its size from the canvas, so the same code fits both the big and the small
    // selection picture.
    c.FrameRect(0, 0, c.width(), c.height(), 5, sheet.Unique({248, 232, 64}));
    sheet.Finish();
  }
}

}  // namespace

// Each helper opens and finishes its own sheets; they share the studio and the constant tables
// above.
void PaintCharacterSelectArt(Studio& studio) {
  PaintPages(studio);
  PaintPassMessages(studio);
  PaintButtons(studio);
  PaintParameters(studio);
  PaintStageNumbers(studio);
  PaintEntryCharacters(studio);
  PaintGarage(studio);
}

}  // namespace mkdata
