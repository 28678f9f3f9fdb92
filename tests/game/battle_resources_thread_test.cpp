// The battle resources load behind the loading screen, which a second thread
// draws meanwhile.
#include "game/battle/battle_resources.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <mutex>
#include <vector>

#include "game/battle/tank.h"
#include "game/main/loading_screen.h"
#include "game_data_fixture.h"
#include "media/fade.h"
#include "media/fonts.h"
#include "media/game_links.h"
#include "media/garc.h"
#include "media/image_slots.h"
#include "media/sound_slots.h"
#include "platform/color.h"
#include "platform/screen.h"
#include "platform/shapes.h"
#include "platform/test_seams.h"
#include "platform/thread_test_seams.h"
#include "tests/support/test_images.h"
#include "tools/gca/archive_writer.h"
#include "tools/gca/marker_block.h"
#include "tools/gca/save_file.h"

namespace {

using BattleResourcesTest = GameDataTest;

std::mutex g_frames_lock;
std::vector<std::uint16_t> g_centres;
std::atomic<int> g_frames{0};

void RecordCentre(const std::uint16_t* pixels) {
  std::lock_guard<std::mutex> guard(g_frames_lock);
  g_centres.push_back(pixels[240 * 640 + 320]);
  g_frames.fetch_add(1);
}

void CloseOnFirstFrame(const std::uint16_t*) {
  if (g_frames.fetch_add(1) == 0) platform::test::InjectWindowClose();
}

// The members in the order the loaders take them, as the log reports each load.
std::vector<std::string> LoadedMembers(const std::vector<std::string>& log) {
  std::vector<std::string> members;
  for (const std::string& line : log) {
    const std::size_t to = line.rfind(" to ");
    if (line.rfind("load ", 0) == 0 && to != std::string::npos) members.push_back(line.substr(5, to - 5));
  }
  return members;
}

std::vector<std::string> ExpectedBattleMembers() {
  std::vector<std::string> members = {
      "nowload/load.bmp", "battle_chr/KOTA.bmp", "battle_bg/panel.bmp", "battle_bg/panel_cursor.bmp",
      "battle_bg/panel_exit.bmp", "battle_chr_icon/turn_cursor.bmp", "battle_chr_icon/mouse_cursor.bmp",
      "bullet/tama.bmp", "bullet/Item_missile.bmp", "bullet/koudan.bmp", "bullet/laser.bmp", "bullet/missile.bmp",
      "bullet/p_up.bmp"};
  char name[64];
  for (int n = 1; n <= 32; ++n) {
    std::snprintf(name, sizeof name, "chakudan/dm%02d.bmp", n);
    members.push_back(name);
    if (n > 24) continue;
    std::snprintf(name, sizeof name, "chakudan/stp%02d.bmp", n);
    members.push_back(name);
  }
  for (int n = 1; n <= 9; ++n) {
    std::snprintf(name, sizeof name, "bomb_effect/bomb_%02d.bmp", n);
    members.push_back(name);
  }
  for (const char* member : {"battle_chr_icon/life.bmp", "battle_chr_icon/chr_suzi.bmp", "battle_bg/map_radar.bmp",
                             "battle_bg/map_maker.bmp", "help/help.bmp", "effects/item.bmp", "effects/henkei.bmp",
                             "effects/tatumaki.bmp", "effects/FIREWALL.bmp"}) {
    members.push_back(member);
  }
  return members;
}

// A sheet row of the resource tables.
struct SheetRow {
  const char* member;
  const int* slot;
  int count, across, down, width, height, key;
};

// The sheet's kept file image against the member keyed as the row says
// (the key's palette entry is black, and black is nowhere else); then what
// drawing a cell leaves on a magenta screen against the same rectangle of
// the member loaded whole: equal only when the sheet was cut with the row's
// grid and cell size.
void ExpectSheetAsTheRowSays(const SheetRow& row) {
  SCOPED_TRACE(row.member);
  int size = 0;
  unsigned char* keyed = LoadGBitmap(row.member, &size, row.key);
  ASSERT_NE(keyed, nullptr);
  const std::size_t pixel_offset = keyed[10] | keyed[11] << 8 | keyed[12] << 16 | static_cast<std::size_t>(keyed[13]) << 24;
  const unsigned char* kept = GetGImageBits(*row.slot) - pixel_offset;
  EXPECT_EQ(std::memcmp(kept, keyed, static_cast<std::size_t>(size)), 0) << "not keyed as the table says";
  std::free(keyed);
  const int whole = LoadGImage(row.member, 1, row.key, 0, 0);
  ASSERT_NE(whole, -1);
  for (const int cell : {0, 1, row.count - 1}) {
    const int sx = (cell % row.across) * row.width;
    const int sy = (cell / row.across) * row.height;
    platform::DrawBox(0, 0, 640, 480, platform::GetColor(248, 0, 248), 1);
    ASSERT_EQ(DrawGDivImage(cell, 0, 0, *row.slot, 0), 0) << cell;
    const std::vector<std::uint16_t> drawn = platform::test::BackBufferCopy();
    platform::DrawBox(0, 0, 640, 480, platform::GetColor(248, 0, 248), 1);
    DrawGImageRect(0, 0, sx, sy, row.width, row.height, whole, 0);
    EXPECT_TRUE(drawn == platform::test::BackBufferCopy()) << "cell " << cell;
  }
  FreeGImage(whole);
}

TEST_F(BattleResourcesTest, EverySoundAndPictureLoadsInTheTablesOrderCutAndKeyed) {
  platform::test::TakeCapturedLog();
  LoadPanelImages();
  const std::vector<std::string> panel_log = platform::test::TakeCapturedLog();
  LoadBattleResources();
  const std::vector<std::string> battle_log = platform::test::TakeCapturedLog();
  EXPECT_EQ(LoadedMembers(panel_log),
            (std::vector<std::string>{"battle_bg/panel_A.bmp", "battle_bg/panel_item.bmp", "battle_bg/panel_light.bmp",
                                      "battle_bg/panel_turn.bmp", "battle_bg/panel_C01.bmp", "battle_bg/panel_C02.bmp",
                                      "battle_bg/panel_C03.bmp", "battle_bg/panel_C04.bmp", "battle_bg/panel_C05.bmp"}));
  EXPECT_EQ(LoadedMembers(battle_log), ExpectedBattleMembers());
  for (int i = 0; i < kSoundTableSize; ++i) EXPECT_NE(SoundTable[i], -1) << i;
  EXPECT_NE(SoundTable[5], SoundTable[6]);  // one member in two slots
  const PanelImageSlots& p = PanelImages;
  for (int slot : {p.portrait, p.items, p.lights, p.turn, p.shotLimit, p.playClock, p.angleDigits, p.turnClock,
                   p.delayDigits}) {
    EXPECT_NE(slot, -1);
  }
  const BattleImageSlots& b = BattleImages;
  for (int slot : {b.idleFigure, b.panel, b.panelCursor, b.panelExit, b.turnCursor, b.mouseCursor, b.bulletTama,
                   b.bulletItemMissile, b.bulletKoudan, b.bulletLaser, b.bulletMissile, b.poweredTrail, b.lifeGauge,
                   b.damageDigits, b.radarMarkers, b.help, b.itemEffect, b.transformEffect, b.tornado, b.fireWall}) {
    EXPECT_NE(slot, -1);
  }
  for (int n = 1; n <= kDamageMapCount; ++n) EXPECT_NE(DamageMapImages[n], -1) << n;
  for (int n = 1; n <= kStampCount; ++n) EXPECT_NE(StampImages[n], -1) << n;
  for (int n = 1; n <= kBombEffectCount; ++n) EXPECT_NE(BombEffects[n], -1) << n;
  EXPECT_NE(RadarImage, -1);
  EXPECT_EQ(DamageMapImages[0], -1);
  EXPECT_EQ(StampImages[0], -1);
  EXPECT_EQ(LoadingSheet, -1);  // freed once loading is over
  EXPECT_EQ(LoaderState.load(), 2);
  // A few sheets, transparent and opaque, cut as the tables say.
  const SheetRow rows[] = {
      {"battle_chr/KOTA.bmp", &b.idleFigure, 56, 10, 6, 64, 80, 0},
      {"battle_bg/panel_exit.bmp", &b.panelExit, 2, 2, 1, 48, 16, -1},
      {"battle_bg/panel_light.bmp", &p.lights, 23, 20, 2, 32, 32, -1},
      {"battle_bg/panel_turn.bmp", &p.turn, 6, 5, 2, 112, 80, 0},
      {"bomb_effect/bomb_04.bmp", &BombEffects[4], 24, 3, 8, 210, 160, 0},
      {"effects/henkei.bmp", &b.transformEffect, 14, 2, 7, 268, 268, 0},
      {"help/help.bmp", &b.help, 6, 5, 2, 120, 64, 0},
  };
  for (const SheetRow& row : rows) ExpectSheetAsTheRowSays(row);
}

// Runs the loading screen until the observer has seen frames frames.
void RunLoadingScreen(int frames, platform::test::FrameObserver observer) {
  g_centres.clear();
  g_frames = 0;
  platform::test::ObserveShownFrames(observer);
  StartLoadingScreen();
  while (g_frames.load() < frames) {
  }
  platform::test::ObserveShownFrames(nullptr);
  StopLoadingScreen();
}

TEST_F(BattleResourcesTest, LoadingThreadAnimatesTheSheetInItsOrder) {
  RunLoadingScreen(90, RecordCentre);
  // The identity colour of each cell, read from its own drawing.
  const int sheet = LoadGDivImage("nowload/load.bmp", 13, 6, 3, 96, 88, 1, 0);
  ASSERT_NE(sheet, -1);
  std::vector<std::uint16_t> cell_colour(13);
  for (int cell = 0; cell < 13; ++cell) {
    DrawGDivImage(cell, 272, 196, sheet, 0);
    cell_colour[cell] = platform::test::BackBufferPixel(320, 240);
  }
  for (int a = 0; a < 13; ++a) {
    for (int b = a + 1; b < 13; ++b) ASSERT_NE(cell_colour[a], cell_colour[b]) << a << " " << b;
  }
  // Cells 6, 7, ..., 12, 11, ..., 0, 0, 1, ..., each for three frames.
  std::lock_guard<std::mutex> guard(g_frames_lock);
  ASSERT_GE(g_centres.size(), 90u);
  for (std::size_t f = 0; f < 90; ++f) {
    const int step = static_cast<int>(f / 3);
    int i = 6;
    for (int s = 0; s < step; ++s) i = i == 24 ? 0 : i + 1;
    EXPECT_EQ(g_centres[f], cell_colour[i <= 12 ? i : 24 - i]) << "frame " << f;
  }
}

// The loading frames 1, 30 and 60: the text with no, one and two dots.
constexpr int kTextFrames[] = {1, 30, 60};
constexpr int kTextTop = 330;
constexpr int kTextBottom = 380;

std::vector<std::vector<std::uint16_t>> g_text_rows;  // per frame of kTextFrames

void RecordCentreAndText(const std::uint16_t* pixels) {
  std::lock_guard<std::mutex> guard(g_frames_lock);
  g_centres.push_back(pixels[240 * 640 + 320]);
  const int frame = g_frames.fetch_add(1) + 1;
  for (std::size_t k = 0; k < std::size(kTextFrames); ++k) {
    if (frame == kTextFrames[k]) g_text_rows[k].assign(pixels + kTextTop * 640, pixels + kTextBottom * 640);
  }
}

// The text rows of the screen with only the text drawn on it.
std::vector<std::uint16_t> TextAlone(const char* text) {
  platform::ClearDrawScreen();
  DrawLargeText(200, 336, text);
  const std::vector<std::uint16_t> screen = platform::test::BackBufferCopy();
  return std::vector<std::uint16_t>(screen.begin() + kTextTop * 640, screen.begin() + kTextBottom * 640);
}

TEST_F(BattleResourcesTest, LoadingFramesShowAfterAFadeOutWithTheGrowingText) {
  // Every road into the loading screen ends a fade-out at draw brightness 0.
  SetFade(1, 256, 20);
  while (GetFadeMode() != 0) UpdateFade();
  g_text_rows.assign(std::size(kTextFrames), {});
  RunLoadingScreen(61, RecordCentreAndText);
  // Copied out so that drawing below never takes the platform's lock while holding the frames' lock.
  std::vector<std::uint16_t> centres;
  std::vector<std::vector<std::uint16_t>> text_rows;
  {
    std::lock_guard<std::mutex> guard(g_frames_lock);
    centres = g_centres;
    text_rows = g_text_rows;
  }
  ASSERT_GE(centres.size(), 61u);
  for (std::size_t f = 0; f < 61; ++f) EXPECT_NE(centres[f], 0) << "frame " << f + 1 << " is black at the sheet";
  const char* const texts[] = {"\x83\x8D\x81\x5B\x83\x68\x92\x86", "\x83\x8D\x81\x5B\x83\x68\x92\x86.",
                               "\x83\x8D\x81\x5B\x83\x68\x92\x86.."};
  for (std::size_t k = 0; k < std::size(kTextFrames); ++k) {
    EXPECT_TRUE(text_rows[k] == TextAlone(texts[k])) << "frame " << kTextFrames[k];
  }
  EXPECT_FALSE(TextAlone(texts[0]) == TextAlone(texts[1]));  // a dot shows
}

TEST_F(BattleResourcesTest, FailedThreadCreationDoesNotWait) {
  platform::test::FailThreadCreation(true);
  StartLoadingScreen();
  EXPECT_EQ(LoadingThread, -1);
  StopLoadingScreen();  // returns at once
  platform::test::FailThreadCreation(false);
  EXPECT_EQ(LoaderState.load(), 2);
  EXPECT_EQ(LoadingSheet, -1);
}

TEST_F(BattleResourcesTest, CloseDuringLoadingStopsTheThread) {
  g_frames = 0;
  platform::test::ObserveShownFrames(CloseOnFirstFrame);
  LoadBattleResources();  // the main thread's loads pump the close
  EXPECT_EQ(LoaderState.load(), 2);
  EXPECT_EQ(LoadingThread, -1);
  EXPECT_NE(BattleImages.fireWall, -1);  // loading went on to the end
}

using BattleResourcesDirectoryTest = TempGameDataTest;

TEST_F(BattleResourcesDirectoryTest, AnArchiveWithoutTheLoadingSheetFreesNothingElse) {
  // A "data.lib" of this test's own, with a picture but no loading sheet.
  CloseGArc(-1);
  ASSERT_EQ(unlink("data.lib"), 0);  // the link to the generated archive
  const std::string logo = MakeFlatBmp(4, 4, {{0, 0, 0}, {248, 0, 0}}, 1);
  gca::SaveFile("data.lib", gca::EmbedArchive({}, gca::WriteArchive({gca::NamedMember("data\\logo.bmp", logo)}).bytes));
  GameArchiveSlot = OpenGArc("data.lib");
  ASSERT_GE(GameArchiveSlot, 0);
  const int picture = LoadGImage("logo.bmp", 1, -1, 0, 0);
  ASSERT_NE(picture, -1);
  platform::test::TakeCapturedLog();
  StartLoadingScreen();
  EXPECT_EQ(LoadingSheet, -1);
  StopLoadingScreen();
  const std::vector<std::string> log = platform::test::TakeCapturedLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0], "GArc: can't load 'nowload/load.bmp'");
  EXPECT_EQ(LoaderState.load(), 2);
  EXPECT_EQ(DrawGImage(0, 0, picture, 0), 0);  // still loaded
}

TEST_F(BattleResourcesTest, FreeingTankHandlesSkipsEmptyEntries) {
  const int logo = LoadGImage("title/cledit.bmp", 1, -1, 0, 0);
  ResetBattleHandles();
  Tanks[2].poseSheets[1] = LoadGDivImage("battle_chr/blue/dblue_1.bmp", 26, 5, 6, 128, 128, 1, 0);
  TankSounds[3][4] = LoadGSound("wav/bomb_01.wav");
  ASSERT_NE(Tanks[2].poseSheets[1], -1);
  ASSERT_NE(TankSounds[3][4], -1);
  FreeTankSprites();
  FreeTankSounds();
  EXPECT_EQ(Tanks[2].poseSheets[1], -1);
  EXPECT_EQ(TankSounds[3][4], -1);
  EXPECT_EQ(DrawGImage(0, 0, logo, 0), 0);
}

TEST(LoadingText, GrowsEveryThirtyFramesUpTo1024Bytes) {
  char text[kLoadingTextSize];
  std::strcpy(text, "\x83\x8D\x81\x5B\x83\x68\x92\x86");
  GrowLoadingText(text, 29);
  EXPECT_EQ(std::strlen(text), 8u);
  GrowLoadingText(text, 30);
  EXPECT_EQ(std::strlen(text), 9u);
  for (int frame = 31; frame <= 40000; ++frame) GrowLoadingText(text, frame);
  EXPECT_EQ(std::strlen(text), 1024u);
}

}  // namespace
