/*
 * Holds the tables of what the generated game data consists of: pictures with their cell grids,
 * sounds, scripts, music and movies. Each list is built on its first request and then stays
 * unchanged, so references into it remain valid while the program runs. The directory builder
 * compares the pictures, sounds and scripts it made with these lists and throws on any difference,
 * so a name added or removed here needs the same change where the member is made. Names use
 * forward slashes until StoredName converts them for the archive.
 */
#include "tools/mkdata/member_list.h"

#include <cstdio>
#include <stdexcept>

#include "tools/mkdata/cast.h"

namespace mkdata {
namespace {

constexpr ColourKey kOpaque = ColourKey::kOpaque;
constexpr ColourKey kKey0 = ColourKey::kIndex0;

// The pattern must hold exactly one int conversion. A result of more than 95 characters would be
// cut without an error.
std::string Numbered(const char* pattern, int n) {
  char name[96];
  std::snprintf(name, sizeof name, pattern, n);
  return name;
}

// A picture of one cell, so the cell size is the size of the whole picture.
ImageMember Single(std::string name, int width, int height, ColourKey key) {
  return ImageMember{std::move(name), 1, 1, 1, width, height, key, true};
}

// The grid may have more places than cells: nowload/load.bmp has 13 cells in a grid of 6 x 3 = 18.
// Callers must keep cells at or below across * down, as nothing checks it here.
ImageMember Sheet(std::string name, int cells, int across, int down, int cell_width, int cell_height, ColourKey key) {
  return ImageMember{std::move(name), cells, across, down, cell_width, cell_height, key, true};
}

// A square, opaque picture, and the one kind whose last field is false.
ImageMember Data(std::string name, int size) { return ImageMember{std::move(name), 1, 1, 1, size, size, kOpaque, false}; }

// Crater stamps and damage maps: round, growing with the tier. Stamp n of a
// player character t is one of three sizes (tier 0, tiers 1 and 2, tier 3),
// normal shots first (n = 1..12), then the transformed mode's (13..24);
// damage map n has one size per tier (normal 1..16, transformed 17..32).
constexpr int kBlastBase[kCharacters] = {40, 44, 36, 48};

// For n = 17, i is 16: transformed, type (16 % 12) / 3 = 1, step 16 % 3 = 1, so 44 + 8 + 16 = 68
// pixels. Over n = 1..24 the sizes run from 36 to 80. An n outside that range is not caught and
// can read past kBlastBase or give a wrong size.
int StampSize(int n) {
  const int i = n - 1;
  const bool special = i >= 12;
  const int type = (i % 12) / 3;
  const int step = i % 3;
  return kBlastBase[type] + 8 * step + (special ? 16 : 0);
}

// For n = 22, i is 21: transformed, type (21 % 16) / 4 = 1, tier 21 % 4 = 1, so 44 + 8 + 8 + 16 =
// 76 pixels. The map is larger than the stamp of the same type, mode and tier: by 8 pixels at
// tiers 0 and 1, by 16 at tiers 2 and 3, where the stamp sizes grow more slowly.
int DamageMapSize(int n) {
  const int i = n - 1;
  const bool special = i >= 16;
  const int type = (i % 16) / 4;
  const int tier = i % 4;
  return kBlastBase[type] + 8 + 8 * tier + (special ? 16 : 0);
}

void AddStartupAndLoading(std::vector<ImageMember>& list) {
  list.push_back(Single("title/cledit.bmp", 640, 480, kOpaque));
  list.push_back(Sheet("nowload/load.bmp", 13, 6, 3, 96, 88, kKey0));
}

void AddPanel(std::vector<ImageMember>& list) {
  list.push_back(Sheet("battle_bg/panel_A.bmp", 8, 8, 1, 48, 48, kKey0));
  list.push_back(Sheet("battle_bg/panel_item.bmp", 7, 7, 1, 32, 24, kOpaque));
  // 23 cells do not fill the 20 x 2 grid; 17 places stay beyond the count.
  list.push_back(Sheet("battle_bg/panel_light.bmp", 23, 20, 2, 32, 32, kOpaque));
  list.push_back(Sheet("battle_bg/panel_turn.bmp", 6, 5, 2, 112, 80, kKey0));
  list.push_back(Sheet("battle_bg/panel_C01.bmp", 11, 11, 1, 32, 48, kKey0));
  list.push_back(Sheet("battle_bg/panel_C02.bmp", 11, 11, 1, 16, 32, kKey0));
  list.push_back(Sheet("battle_bg/panel_C03.bmp", 11, 11, 1, 8, 8, kKey0));
  list.push_back(Sheet("battle_bg/panel_C04.bmp", 10, 10, 1, 16, 32, kOpaque));
  list.push_back(Sheet("battle_bg/panel_C05.bmp", 10, 10, 1, 16, 16, kKey0));
}

void AddBattleResources(std::vector<ImageMember>& list) {
  list.push_back(Sheet("battle_chr/KOTA.bmp", 56, 10, 6, 64, 80, kKey0));
  list.push_back(Single("battle_bg/panel.bmp", 640, 480, kKey0));
  list.push_back(Sheet("battle_bg/panel_cursor.bmp", 2, 2, 1, 16, 16, kKey0));
  list.push_back(Sheet("battle_bg/panel_exit.bmp", 2, 2, 1, 48, 16, kOpaque));
  list.push_back(Sheet("battle_chr_icon/turn_cursor.bmp", 5, 5, 1, 16, 40, kKey0));
  list.push_back(Sheet("battle_chr_icon/mouse_cursor.bmp", 9, 9, 1, 32, 32, kKey0));
  // These five share one layout, so a changed cell count or size applies to them together.
  for (const char* bullet : {"tama", "Item_missile", "koudan", "laser", "missile"}) {
    list.push_back(Sheet(std::string("bullet/") + bullet + ".bmp", 17, 10, 2, 64, 64, kKey0));
  }
  list.push_back(Sheet("bullet/p_up.bmp", 8, 8, 1, 64, 64, kKey0));
  // The upper bounds here and in the next loop belong to the size functions: four types, two
  // modes, and four tiers for the maps (32) or three sizes for the stamps (24).
  for (int n = 1; n <= 32; ++n) list.push_back(Data(Numbered("chakudan/dm%02d.bmp", n), DamageMapSize(n)));
  for (int n = 1; n <= 24; ++n) list.push_back(Data(Numbered("chakudan/stp%02d.bmp", n), StampSize(n)));
  for (int n = 1; n <= 9; ++n) list.push_back(Sheet(Numbered("bomb_effect/bomb_%02d.bmp", n), 24, 3, 8, 210, 160, kKey0));
  list.push_back(Sheet("battle_chr_icon/life.bmp", 30, 20, 2, 32, 8, kKey0));
  list.push_back(Sheet("battle_chr_icon/chr_suzi.bmp", 22, 22, 1, 8, 8, kKey0));
  // One radar pixel per 10 x 10 map pixels.
  list.push_back(Single("battle_bg/map_radar.bmp", kMapWidth / 10, kMapHeight / 10, kOpaque));
  list.push_back(Sheet("battle_bg/map_maker.bmp", 3, 3, 1, 4, 4, kKey0));
  list.push_back(Sheet("help/help.bmp", 6, 5, 2, 120, 64, kKey0));
  list.push_back(Sheet("effects/item.bmp", 12, 3, 4, 192, 192, kKey0));
  list.push_back(Sheet("effects/henkei.bmp", 14, 2, 7, 268, 268, kKey0));
  list.push_back(Sheet("effects/tatumaki.bmp", 16, 7, 3, 88, 72, kKey0));
  list.push_back(Sheet("effects/FIREWALL.bmp", 16, 7, 3, 88, 72, kKey0));
}

// The six chapters: stages 0-2, 3-4, 5-6, 7-9, 10-12 and 13-14, named
// "st<chapter>_<battle>" from 0 and 1.
constexpr int kChapterBattles[6] = {3, 2, 2, 3, 3, 2};

void AddStages(std::vector<ImageMember>& list) {
  for (int chapter = 0; chapter < 6; ++chapter) {
    for (int battle = 1; battle <= kChapterBattles[chapter]; ++battle) {
      // Formatted directly because Numbered takes a single number. Chapter 0 with battle 1 gives
      // battle_bg/st00_1.bmp, and the table above yields 15 maps in all.
      char name[64];
      std::snprintf(name, sizeof name, "battle_bg/st%02d_%d.bmp", chapter, battle);
      list.push_back(Single(name, kMapWidth, kMapHeight, kKey0));
    }
  }
  // The backgrounds scroll at a slower pace than the map: larger than the
  // 640 x 400 view, smaller than the map.
  for (int chapter = 0; chapter < 6; ++chapter) {
    list.push_back(Single(Numbered("battle_bg/st%02d_bg.bmp", chapter), 1120, 650, kOpaque));
  }
  for (int n = 0; n <= 5; ++n) {
    // These sheets are the only pictures listed with the green key; the other keyed ones use
    // palette entry 0.
    list.push_back(Sheet(Numbered("wind/wind_%02d.bmp", n), 10, 6, 2, 96, 96, ColourKey::kGreen));
  }
}

void AddTanks(std::vector<ImageMember>& list) {
  struct Type {
    const char* pattern;
    int cells;
  };
  // Rows follow the tank type order. The array is sized by kTankTypes, so a raised count without a
  // new row would leave a null pattern. Some patterns carry a literal 0 before the number and some
  // do not: pose 1 gives dblue_1.bmp but tiger_01.bmp.
  static const Type kTypes[kTankTypes] = {
      {"battle_chr/blue/dblue_%d.bmp", 26},     {"battle_chr/tiger/tiger_0%d.bmp", 27},
      {"battle_chr/dual/dual_%d.bmp", 27},      {"battle_chr/black/black_0%d.bmp", 26},
      {"battle_chr/mato/mato_0%d.bmp", 5},      {"battle_chr/zako/zako_0%d.bmp", 12},
      {"battle_chr/sireikan/sirei_0%d.bmp", 12},
  };
  for (const Type& type : kTypes) {
    for (int pose = 1; pose <= 5; ++pose) {
      // Five cells per row, with the row count rounded up: 26 and 27 cells need 6 rows, 12 need 3
      // and 5 need 1.
      list.push_back(Sheet(Numbered(type.pattern, pose), type.cells, 5, (type.cells + 4) / 5, 128, 128, kKey0));
    }
  }
}

void AddMenus(std::vector<ImageMember>& list) {
  for (const char* bg : {"title/bg.bmp", "title/bg2.bmp", "title/bg2_b.bmp"}) list.push_back(Single(bg, 640, 480, kOpaque));
  for (const char* button : {"title/button.bmp", "title/button2.bmp", "title/button3.bmp"}) {
    list.push_back(Sheet(button, 10, 2, 5, 272, 48, kOpaque));
  }
  list.push_back(Single("option/bg.bmp", 640, 480, kOpaque));
  list.push_back(Sheet("option/bottun.bmp", 8, 4, 2, 80, 24, kOpaque));
  list.push_back(Sheet("option/bottun2.bmp", 4, 2, 2, 104, 24, kOpaque));
  list.push_back(Sheet("option/modoru.bmp", 3, 3, 1, 96, 32, kOpaque));
  list.push_back(Single("menu_cont/bg.bmp", 640, 480, kOpaque));
  list.push_back(Sheet("menu_cont/modoru.bmp", 3, 3, 1, 96, 32, kOpaque));
  list.push_back(Sheet("menu_cont/tunk.bmp", 4, 4, 1, 56, 40, kOpaque));
  list.push_back(Sheet("menu_cont/suuzi.bmp", 11, 11, 1, 24, 32, kOpaque));
  // Three columns by 18 rows of height 24, the same row count and height as the single column of
  // menu_cont/stage.bmp below.
  list.push_back(Sheet("menu_cont/stsuuzi.bmp", 54, 3, 18, 56, 24, kOpaque));
  list.push_back(Sheet("menu_cont/stage.bmp", 18, 1, 18, 136, 24, kOpaque));
  list.push_back(Single("menu_result/bg.bmp", 640, 480, kOpaque));
  list.push_back(Sheet("menu_result/modoru.bmp", 3, 3, 1, 96, 32, kOpaque));
  list.push_back(Sheet("menu_result/Rank_big.bmp", 6, 5, 2, 120, 104, kOpaque));
  list.push_back(Sheet("menu_result/Rank_Small.bmp", 6, 6, 1, 32, 24, kOpaque));
  list.push_back(Sheet("menu_result/tunk.bmp", 4, 4, 1, 48, 32, kOpaque));
  // The exit dialog: its buttons lie at (192, 312) and (320, 312) inside the
  // dialog drawn at (192, 256).
  list.push_back(Single("exit/exit_bg.bmp", 256, 112, kOpaque));
  // Two cells of 128 side by side fill the dialog's width of 256, which is why the second button
  // starts at 192 + 128 = 320. Vertically they begin 312 - 256 = 56 rows down and end at 96 of
  // 112.
  list.push_back(Sheet("exit/exit.bmp", 4, 4, 1, 128, 40, kOpaque));
}

void AddCharacterSelect(std::vector<ImageMember>& list) {
  list.push_back(Single("chr_sel/bg_base.bmp", 640, 480, kOpaque));
  // The character's picture covers the page above the row of buttons, so the
  // page's own background stays visible behind the buttons and panels.
  for (const char* art : {"blue", "tiger", "dual", "black"}) {
    list.push_back(Single(std::string("chr_sel/bg_") + art + ".bmp", 640, 360, kOpaque));
  }
  // Messages at (128, 216); the entry row at y 264 lies inside them.
  for (int n = 1; n <= 9; ++n) list.push_back(Single(Numbered("chr_sel/pass_%d.bmp", n), 384, 112, kOpaque));
  list.push_back(Sheet("chr_sel/select.bmp", 9, 5, 2, 72, 64, kOpaque));
  list.push_back(Sheet("chr_sel/bottun.bmp", 12, 6, 2, 96, 32, kOpaque));
  list.push_back(Sheet("chr_sel/parameta.bmp", 16, 4, 4, 248, 64, kOpaque));
  list.push_back(Sheet("chr_sel/suuzi.bmp", 15, 10, 2, 56, 24, kOpaque));
  list.push_back(Sheet("chr_sel/PASS_MOJI.bmp", 38, 20, 2, 32, 32, kKey0));
  // The third name differs between groups: vinta here, dual in chr_sel and vint in battle_clear.
  // Lookups compare the exact text, so the spellings cannot be unified in one place alone.
  for (const char* art : {"blue", "tiger", "vinta", "black"}) {
    list.push_back(Single(std::string("garage/garage_") + art + ".bmp", 640, 480, kOpaque));
  }
  list.push_back(Sheet("garage/icon.bmp", 11, 6, 2, 96, 32, kOpaque));
  list.push_back(Sheet("garage/item.bmp", 6, 6, 1, 80, 88, kOpaque));
  list.push_back(Sheet("garage/item_mini.bmp", 7, 7, 1, 56, 56, kKey0));
  // Information pictures at (320, 16).
  for (int n = 1; n <= 9; ++n) list.push_back(Single(Numbered("garage/m%d.bmp", n), 304, 144, kOpaque));
  // Each of these two has the size of one cell of its sheet, garage/item.bmp and
  // garage/item_mini.bmp, so a cell size changed there must be changed here as well.
  list.push_back(Single("garage/sel_big.bmp", 80, 88, kKey0));
  list.push_back(Single("garage/sel_mini.bmp", 56, 56, kKey0));
}

void AddAfterBattle(std::vector<ImageMember>& list) {
  list.push_back(Single("battle_cont/bg.bmp", 640, 480, kOpaque));
  list.push_back(Sheet("battle_cont/bottun.bmp", 4, 2, 2, 304, 48, kOpaque));
  for (const char* art : {"blue", "tiger", "vint", "black"}) {
    list.push_back(Single(std::string("battle_clear/bg_") + art + ".bmp", 640, 480, kOpaque));
  }
  list.push_back(Sheet("battle_clear/rank.bmp", 5, 5, 1, 120, 112, kOpaque));
  list.push_back(Sheet("battle_clear/suuzi.bmp", 12, 12, 1, 24, 32, kOpaque));
  list.push_back(Single("ending/ed_01.bmp", 640, 480, kOpaque));
  list.push_back(Sheet("ending/button.bmp", 4, 2, 2, 272, 48, kOpaque));
}

// The story scenes' own pictures: a backdrop per chapter and for the ending,
// the message frame, and per person a standing picture, a face sheet and a
// mouth sheet for the lip-sync.
void AddStory(std::vector<ImageMember>& list) {
  // Backdrops are numbered 01 to 06, while the stage maps and their backgrounds use 00 to 05.
  for (int chapter = 1; chapter <= 6; ++chapter) {
    list.push_back(Single(Numbered("adv/bg_%02d.bmp", chapter), 640, 480, kOpaque));
  }
  list.push_back(Single("adv/bg_ed.bmp", 640, 480, kOpaque));
  list.push_back(Single("adv/frame.bmp", 640, 160, kKey0));
  // The names come from the cast's ids, so a person added to StoryCast adds three pictures here
  // and kVoicesPerPerson sounds below. Face and mouth cells must keep the same size for a mouth to
  // cover its face cell exactly.
  for (const Person& p : StoryCast()) {
    const std::string id(p.id);
    list.push_back(Single("adv/chr_" + id + ".bmp", 240, 320, kKey0));
    list.push_back(Sheet("adv/face_" + id + ".bmp", 4, 4, 1, 128, 128, kOpaque));
    list.push_back(Sheet("adv/mouth_" + id + ".bmp", 3, 3, 1, 128, 128, kKey0));
  }
}

}  // namespace

const std::vector<ImageMember>& ImageMembers() {
  // Built by the first call. The order of the groups is the order in which callers see the
  // members.
  static const std::vector<ImageMember> kList = [] {
    std::vector<ImageMember> list;
    AddStartupAndLoading(list);
    AddPanel(list);
    AddBattleResources(list);
    AddStages(list);
    AddTanks(list);
    AddMenus(list);
    AddCharacterSelect(list);
    AddAfterBattle(list);
    AddStory(list);
    return list;
  }();
  return kList;
}

// Compares names exactly, including case, and scans the list from the front. An unknown name
// throws, so a misspelt one cannot go unnoticed.
const ImageMember& FindImage(std::string_view name) {
  for (const ImageMember& m : ImageMembers()) {
    if (m.name == name) return m;
  }
  throw std::out_of_range("not a listed picture: " + std::string(name));
}

// Gives 19 effect sounds and, with seven people of four voices each, 28 voice files.
const std::vector<std::string>& SoundMembers() {
  static const std::vector<std::string> kList = [] {
    std::vector<std::string> list;
    for (int n = 1; n <= 5; ++n) list.push_back(Numbered("wav/game_%02d.wav", n));
    list.push_back("wav/tova_01.wav");
    for (int n = 1; n <= 4; ++n) list.push_back(Numbered("wav/select_%02d.wav", n));
    list.push_back("wav/chyoku.wav");
    for (const char* stem : {"move", "move_02", "move_03", "unmove", "shoot_01", "shoot_02", "bomb_01", "bomb_02"}) {
      list.push_back(std::string("wav/") + stem + ".wav");
    }
    for (const Person& p : StoryCast()) {
      for (int n = 1; n <= kVoicesPerPerson; ++n) {
        // Only the suffix goes through Numbered: the id is a string_view and need not be
        // terminated, so it is joined as a string.
        list.push_back("adv/voice/" + std::string(p.id) + Numbered("_%02d.wav", n));
      }
    }
    return list;
  }();
  return kList;
}

// One script per battle and one for the ending. The first digit is the chapter from 0, the second
// the battle from 1, so st31 belongs to the map st03_1. The digits must agree with
// kChapterBattles, which does not generate this list.
const std::vector<std::string>& ScriptMembers() {
  static const std::vector<std::string> kList = {
      "adv/st01_text.txt", "adv/st02_text.txt", "adv/st03_text.txt", "adv/st11_text.txt", "adv/st12_text.txt",
      "adv/st21_text.txt", "adv/st22_text.txt", "adv/st31_text.txt", "adv/st32_text.txt", "adv/st33_text.txt",
      "adv/st41_text.txt", "adv/st42_text.txt", "adv/st43_text.txt", "adv/st51_text.txt", "adv/st52_text.txt",
      "adv/ed_text.txt",
  };
  return kList;
}

// Turns adv/ed_text.txt into data\adv\ed_text.txt. Only archive members take this form; the lists
// and the check against them keep the slashes.
std::string StoredName(std::string_view member) {
  std::string stored = "data\\";
  for (char c : member) stored.push_back(c == '/' ? '\\' : c);
  return stored;
}

const std::vector<std::string>& MusicFiles() {
  static const std::vector<std::string> kList = [] {
    std::vector<std::string> list;
    // The numbers are written out because 11 is not among them. Unlike the archive members, these
    // names already begin with data/, being paths of loose files.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}) list.push_back(Numbered("data/wav/bgm_%02d.mid", n));
    return list;
  }();
  return kList;
}

// These too are paths with data/ in front, and are not put through StoredName.
const std::vector<std::string>& MovieFiles() {
  static const std::vector<std::string> kList = {
      "data/mov/OP_02.mpg",    "data/mov/tovak_01.mpg", "data/mov/tovak_02.mpg",
      "data/mov/tovak_03.mpg", "data/mov/tovak_04.mpg", "data/mov/adv_01.mpg",
  };
  return kList;
}

}  // namespace mkdata
