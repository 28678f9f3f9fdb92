// The battle resources load behind the loading screen, which a second thread
// draws meanwhile.
#include "game/battle/battle_resources.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

#include "game/battle/tank.h"
#include "game/main/loading_screen.h"
#include "game_data_fixture.h"
#include "media/game_links.h"
#include "media/image_slots.h"
#include "media/sound_slots.h"
#include "platform/test_seams.h"
#include "platform/thread_test_seams.h"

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

TEST_F(BattleResourcesTest, EverySoundAndPictureLoads) {
  LoadPanelImages();
  LoadBattleResources();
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
}

TEST_F(BattleResourcesTest, LoadingThreadAnimatesTheSheetInItsOrder) {
  g_centres.clear();
  g_frames = 0;
  platform::test::ObserveShownFrames(RecordCentre);
  StartLoadingScreen();
  while (g_frames.load() < 90) {
  }
  platform::test::ObserveShownFrames(nullptr);
  StopLoadingScreen();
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

TEST_F(BattleResourcesTest, MissingLoadingSheetFreesNothingElse) {
  const int logo = LoadGImage("title/cledit.bmp", 1, -1, 0, 0);
  ASSERT_NE(logo, -1);
  LoadPanelImages();
  StartLoadingScreen();
  const int before = LoadingSheet;
  StopLoadingScreen();
  ASSERT_NE(before, -1);
  // Without the sheet, stopping must not free every slot.
  LoadingSheet = -1;
  StopLoadingScreen();
  EXPECT_EQ(DrawGImage(0, 0, logo, 0), 0);
  EXPECT_EQ(DrawGDivImage(0, 0, 0, PanelImages.portrait, 0), 0);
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
