// The title screen in its three art sets, the options, continue and results
// pages of the title, and the exit dialog. Buttons are sheets of their looks.
#include <string>

#include "tools/mkdata/art.h"
#include "tools/mkdata/art_kit.h"
#include "tools/mkdata/cast.h"

namespace mkdata {
namespace {

// Rank 0 (best) to 4, and a spare cell.
constexpr const char* kRanks[6] = {"Ｓ", "Ａ", "Ｂ", "Ｃ", "Ｄ", "－"};
// Indexed by cell % 6 in the chapter sheet, so the order here is the order of its cells.
constexpr const char* kChapterNames[6] = {"第１章　訓練", "第２章　変身", "第３章　出撃",
                                          "第４章　反撃", "第５章　嵐",   "第６章　決戦"};

// The two sheets to paint, the colour both are derived from, and the line of text under the big
// title. The pointers refer to string literals, so nothing here owns memory.
struct ArtSet {
  const char* background;
  const char* buttons;
  Rgb colour;
  const char* banner;
};

// The normal title, the one after every stage was cleared, and the one shown
// when the other product is installed.
constexpr ArtSet kArtSets[3] = {
    {"title/bg.bmp", "title/button.bmp", {48, 88, 160}, "砲撃戦ゲーム"},
    {"title/bg2.bmp", "title/button2.bmp", {168, 120, 40}, "全ステージクリア！"},
    {"title/bg2_b.bmp", "title/button3.bmp", {56, 136, 112}, "スペシャル版"},
};

// Paints two sheets from one set. The inner block ends the background sheet before the button
// sheet is opened, and both take their shades from set.colour, so changing that one value
// recolours the whole set.
void PaintTitle(Studio& studio, const ArtSet& set) {
  {
    Sheet sheet(studio, set.background);
    Canvas c = sheet.Whole();
    c.Fill(sheet.Unique(set.colour));
    const std::uint8_t ground = sheet.Colour(Scale(set.colour, 60));
    c.FillRect(0, 380, 640, 100, ground);
    // This light strip covers rows 376 to 379 and so meets the ground, which starts at 380,
    // without a gap.
    c.FillRect(0, 376, 640, 4, sheet.Colour(Blend(set.colour, {248, 252, 248}, 40)));
    FitTextOutlined(c, sheet.fonts(), "KAME", 16, 40, 330, 120, 104, sheet.Colour({248, 220, 96}), sheet.Colour(kPlate));
    FitText(c, sheet.fonts(), set.banner, 16, 170, 330, 40, 30, sheet.Colour(kInk));
    for (int k = 0; k < kCharacters; ++k) {
      // Each tank is 72 wide in a slot of 80, which leaves 8 pixels between neighbours: the first
      // spans 24 to 95, the second starts at 104.
      FillTankIcon(sheet, c, 24 + 80 * k, 320, 72, 52, sheet.Colour(TankColour(k, false)));
    }
    FitText(c, sheet.fonts(), "仮データ版", 16, 440, 300, 28, 20, sheet.Colour(kInk));
    // Finish is the last call on a sheet, after all its drawing; the other painters keep the same
    // order.
    sheet.Finish();
  }
  Sheet sheet(studio, set.buttons);
  // Row k: cell 2k pressed (and under the mouse), cell 2k + 1 normal.
  static const char* const kLabels[5] = {"はじめから", "つづきから", "戦績", "ホームページ", "オプション"};
  sheet.ForEachCell([&](Canvas& c, int cell) {
    // Cell 5 gives label 5 / 2 = 2, the third one, and being odd it is normal. Five labels cover
    // cells 0 to 9 and no more.
    PaintButton(sheet, c, kLabels[cell / 2], set.colour, cell % 2 == 0 ? Look::kPressed : Look::kNormal);
  });
  sheet.Finish();
}

// A back button: cell 0 under the mouse, 1 normal, 2 pressed.
void PaintBackButton(Studio& studio, const char* member, Rgb colour) {
  // The cell number indexes kLooks directly, so the member must not have more than three cells.
  Sheet sheet(studio, member);
  static const Look kLooks[3] = {Look::kHover, Look::kNormal, Look::kPressed};
  sheet.ForEachCell([&](Canvas& c, int cell) { PaintButton(sheet, c, "もどる", colour, kLooks[cell]); });
  sheet.Finish();
}

// The page picture carries only the captions, spaced 96 pixels apart; the buttons for them are
// painted into sheets of their own.
void PaintOptions(Studio& studio) {
  const Rgb colour{72, 96, 136};
  {
    Sheet sheet(studio, "option/bg.bmp");
    Canvas c = sheet.Whole();
    PaintPage(sheet, c, colour, "オプション");
    const std::uint8_t ink = sheet.Colour(kInk);
    FitText(c, sheet.fonts(), "サウンド", 80, 132, 220, 32, 24, ink);
    FitText(c, sheet.fonts(), "必殺技ムービー", 80, 228, 220, 32, 24, ink);
    FitText(c, sheet.fonts(), "画面モード", 80, 324, 220, 32, 24, ink);
    sheet.Finish();
  }
  {
    // Sound on and off, movies on and off; the second row selected.
    Sheet sheet(studio, "option/bottun.bmp");
    static const char* const kLabels[4] = {"オン", "オフ", "オン", "オフ"};
    sheet.ForEachCell([&](Canvas& c, int cell) {
      // The column picks the label and the row the look: cell 5 is label 1, off, in the selected
      // look.
      PaintButton(sheet, c, kLabels[cell % 4], {96, 128, 184}, cell < 4 ? Look::kNormal : Look::kSelected);
    });
    sheet.Finish();
  }
  {
    Sheet sheet(studio, "option/bottun2.bmp");
    static const char* const kLabels[2] = {"ウィンドウ", "フルスクリーン"};
    sheet.ForEachCell([&](Canvas& c, int cell) {
      // The same scheme with two columns: cell 3 is the full screen label, selected.
      PaintButton(sheet, c, kLabels[cell % 2], {96, 128, 184}, cell < 2 ? Look::kNormal : Look::kSelected);
    });
    sheet.Finish();
  }
  PaintBackButton(studio, "option/modoru.bmp", colour);
}

// Character icons, one cell per character type.
void PaintCharacterIcons(Studio& studio, const char* member) {
  // The cell number is passed to TankColour as the character type. The backdrop is a paler tint of
  // the tank's own colour, so the two stay related yet distinct.
  Sheet sheet(studio, member);
  sheet.ForEachCell([&](Canvas& c, int cell) {
    c.Fill(sheet.Unique(Blend(TankColour(cell, false), {248, 252, 248}, 65)));
    FillTankIcon(sheet, c, 2, 2, c.width() - 4, c.height() - 4, sheet.Colour(TankColour(cell, false)));
  });
  sheet.Finish();
}

// Digits 0..9, then cells for other characters.
void PaintDigitSheet(Studio& studio, const char* member, Rgb tint, const char* const* others) {
  Sheet sheet(studio, member);
  sheet.ForEachCell([&](Canvas& c, int cell) {
    // Cell 10 reads others[0], cell 11 would read others[1], and so on: the caller must supply one
    // string for each cell past the tenth. With ten cells or fewer, others is not read.
    const std::string glyph = cell < 10 ? std::string(1, static_cast<char>('0' + cell)) : others[cell - 10];
    PaintGlyphTile(sheet, c, glyph, tint);
  });
  sheet.Finish();
}

// The page itself holds captions and an empty box with a dash; icons, digits, stage buttons and
// chapter names are separate sheets painted after it.
void PaintContinuePage(Studio& studio) {
  const Rgb colour{64, 112, 96};
  {
    Sheet sheet(studio, "menu_cont/bg.bmp");
    Canvas c = sheet.Whole();
    PaintPage(sheet, c, colour, "つづきから");
    const std::uint8_t ink = sheet.Colour(kInk);
    const std::uint8_t box = sheet.Colour(Scale(colour, 75));
    FitText(c, sheet.fonts(), "前回の続きから", 100, 104, 440, 28, 20, ink);
    c.FillRoundRect(96, 136, 448, 56, 8, box);
    FitText(c, sheet.fonts(), "－", 306, 144, 16, 32, 20, ink);
    FitText(c, sheet.fonts(), "クリアしたステージから", 100, 216, 440, 28, 20, ink);
    sheet.Finish();
  }
  PaintBackButton(studio, "menu_cont/modoru.bmp", colour);
  PaintCharacterIcons(studio, "menu_cont/tunk.bmp");
  // One entry is enough as long as the digit sheet has eleven cells at most.
  static const char* const kOthers[1] = {":"};
  PaintDigitSheet(studio, "menu_cont/suuzi.bmp", {96, 168, 136}, kOthers);
  {
    // Stage buttons: chapter row, battle column; cells 0..17 normal, 18..35
    // pressed and under the mouse, 36..53 a spare dimmed set.
    Sheet sheet(studio, "menu_cont/stsuuzi.bmp");
    static const Look kLooks[3] = {Look::kNormal, Look::kPressed, Look::kDisabled};
    sheet.ForEachCell([&](Canvas& c, int cell) {
      const int stage = cell % 18;
      // Cell 22 is stage 22 % 18 = 4, labelled 4 / 3 + 1 = 2 and 4 % 3 + 1 = 2, and its look is 22
      // / 18 = 1, pressed. This grid gives every chapter three battles, unlike the list on the
      // results page.
      const std::string label = std::to_string(stage / 3 + 1) + "－" + std::to_string(stage % 3 + 1);
      PaintButton(sheet, c, label, {88, 152, 120}, kLooks[cell / 18]);
    });
    sheet.Finish();
  }
  {
    // Chapter names: cells 0..5 normal, 6..11 under the mouse, 12..17 dimmed.
    Sheet sheet(studio, "menu_cont/stage.bmp");
    static const Look kLooks[3] = {Look::kNormal, Look::kHover, Look::kDisabled};
    sheet.ForEachCell([&](Canvas& c, int cell) {
      // Cell 8 shows name 8 % 6 = 2, the third chapter, in look 8 / 6 = 1, under the mouse.
      PaintButton(sheet, c, kChapterNames[cell % 6], {72, 128, 112}, kLooks[cell / 6]);
    });
    sheet.Finish();
  }
}

void PaintResultsPage(Studio& studio) {
  const Rgb colour{112, 80, 128};
  {
    Sheet sheet(studio, "menu_result/bg.bmp");
    Canvas c = sheet.Whole();
    PaintPage(sheet, c, colour, "戦績");
    const std::uint8_t ink = sheet.Colour(kInk);
    // Each stage's rank sits at its place; its name stands to the left.
    static const int kPlaces[15][2] = {{96, 136},  {96, 176},  {96, 216},  {240, 134}, {240, 174},
                                       {384, 134}, {384, 174}, {528, 136}, {528, 176}, {528, 216},
                                       {384, 312}, {384, 352}, {384, 392}, {528, 312}, {528, 352}};
    // Runs in step with kPlaces and kBattle, so a stage added or moved must change in all three.
    // Chapters count from 0 here and battles from 1, which is why only the chapter gets + 1 in the
    // label. The split of 3, 2, 2, 3, 3 and 2 battles matches ChapterOf in art_stages.cpp.
    static const int kChapter[15] = {0, 0, 0, 1, 1, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5};
    static const int kBattle[15] = {1, 2, 3, 1, 2, 1, 2, 1, 2, 3, 1, 2, 3, 1, 2};
    for (int s = 0; s < 15; ++s) {
      const std::string label = std::to_string(kChapter[s] + 1) + "－" + std::to_string(kBattle[s]);
      // The label box is 48 wide and starts 52 to the left, so it ends 4 pixels before the rank:
      // for a place at 96 it covers 44 to 91.
      FitText(c, sheet.fonts(), label, kPlaces[s][0] - 52, kPlaces[s][1], 48, 24, 16, ink);
    }
    FitText(c, sheet.fonts(), "総合ランク", 24, 280, 400, 28, 22, ink);
    sheet.Finish();
  }
  PaintBackButton(studio, "menu_result/modoru.bmp", colour);
  // Both sizes share one painter, since the glyph is fitted to whatever cell size the sheet has.
  for (const char* member : {"menu_result/Rank_big.bmp", "menu_result/Rank_Small.bmp"}) {
    Sheet sheet(studio, member);
    static const Rgb kRankColours[6] = {{248, 200, 64}, {224, 96, 80}, {88, 160, 224}, {104, 184, 104}, {152, 144, 160},
                                        {120, 120, 136}};
    // The cell indexes glyph and colour alike, so kRanks and kRankColours must keep the same order
    // and length.
    sheet.ForEachCell([&](Canvas& c, int cell) { PaintGlyphTile(sheet, c, kRanks[cell], kRankColours[cell]); });
    sheet.Finish();
  }
  PaintCharacterIcons(studio, "menu_result/tunk.bmp");
}

void PaintExitDialog(Studio& studio) {
  const Rgb colour{120, 64, 72};
  {
    Sheet sheet(studio, "exit/exit_bg.bmp");
    Canvas c = sheet.Whole();
    c.Fill(sheet.Colour(kPlate));
    // Covers columns 2 to 253 and rows 2 to 109; the plate colour filled before it stays visible
    // around it as the border.
    c.FillRect(2, 2, 252, 108, sheet.Unique(colour));
    FitText(c, sheet.fonts(), "ゲームを終了しますか？", 8, 10, 240, 36, 22, sheet.Colour(kInk));
    sheet.Finish();
  }
  // Yes: 0 pressed, 1 normal; no: 2 pressed, 3 normal.
  Sheet sheet(studio, "exit/exit.bmp");
  sheet.ForEachCell([&](Canvas& c, int cell) {
    // The upper half of the number picks the answer and the parity the look: cell 3 is no, normal.
    PaintButton(sheet, c, cell < 2 ? "はい" : "いいえ", {168, 96, 104}, cell % 2 == 0 ? Look::kPressed : Look::kNormal);
  });
  sheet.Finish();
}

}  // namespace

// The painters share nothing but the studio: each opens and finishes its own sheets and reads no
// picture drawn by another.
void PaintMenuArt(Studio& studio) {
  for (const ArtSet& set : kArtSets) PaintTitle(studio, set);
  PaintOptions(studio);
  PaintContinuePage(studio);
  PaintResultsPage(studio);
  PaintExitDialog(studio);
}

}  // namespace mkdata
