/*
 * Runs real battles inside a test by hooking a frame observer into RunBattle, and steps the battle
 * panel by hand without one. Battle stores the test's step and frame cap in file-level variables,
 * and RunStep reads them after each frame until RunBattle returns. The panel fixture instead
 * closes the window up front, adjusts the state the set-up left behind and then advances frame by
 * frame. Set-up and tear-down both reset the battle state, since it is global and outlives a test.
 */
#include "battle_scene_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/battle/battle_frame_observer.h"
#include "game/battle/battle_panel.h"
#include "game/battle/battle_resources.h"
#include "game/battle/battle_scene.h"
#include "game/battle/battle_state.h"
#include "game/battle/turn_order.h"
#include "game/main/save_data.h"
#include "media/fade.h"
#include "media/game_clock.h"
#include "media/image_slots.h"
#include "media/input_poll.h"
#include "media/sound_slots.h"
#include "platform/draw_state.h"
#include "platform/input_test_seams.h"
#include "platform/messages.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/test_seams.h"

namespace {

// The observer is registered as a plain function without arguments, so the running battle's step,
// frame count and cap reach it through these; one battle at a time can use them.
std::function<void()> g_step;
int g_frames = 0;
int g_cap = 0;

void RunStep() {
  ++g_frames;
  if (g_step) g_step();
  // Equality rather than >= reports the failure and injects the close once, even if further frames
  // follow.
  if (g_frames == g_cap) {
    ADD_FAILURE() << "the battle did not end within " << g_cap << " frames";
    platform::test::InjectWindowClose();
  }
}

}  // namespace

void BattleSceneTest::SetUp() {
  TempGameDataTest::SetUp();
  platform::test::HoldSoundOutput(true);
  // The movies without the music: loading a song takes half a second.
  ASSERT_EQ(unlink("data"), 0);
  // A real directory takes the place of the unlinked "data", so that mov alone can be linked into
  // it.
  ASSERT_EQ(mkdir("data", 0755), 0);
  ASSERT_EQ(symlink((GameDirectory() + "/data/mov").c_str(), "data/mov"), 0);
  LoadPanelImages();
  LoadBattleResources();
  ResetBattleState();
  ReadSaveData();  // no "save.dat" here: start values, an empty garage
  CurrentCharacter = 0;
  GameOptions.movieOff = 0;
  platform::SeedRandom(1);
}

void BattleSceneTest::TearDown() {
  RemoveBattleFrameObserver(RunStep);
  g_step = nullptr;
  platform::test::SkipDrawing(false);
  platform::test::HoldSoundOutput(false);
  platform::test::ScriptRandom({});
  ResetBattleState();
  TempGameDataTest::TearDown();
}

int BattleSceneTest::Battle(int stage, const std::function<void()>& step, int cap) {
  g_step = step;
  g_frames = 0;
  g_cap = cap;
  AddBattleFrameObserver(RunStep);
  const int result = RunBattle(stage);
  RemoveBattleFrameObserver(RunStep);
  g_step = nullptr;
  return result;
}

int BattleSceneTest::SetUpOnly(int stage) {
  platform::test::InjectWindowClose();
  return RunBattle(stage);
}

bool BattleSceneTest::PlayerReady() { return CurrentTank == 0 && Tanks[0].state == 2 && FrameCount > 20; }

void BattleSceneTest::Press(SDL_Scancode key) { platform::test::InjectKey(key, true); }

void BattleSceneTest::Release(SDL_Scancode key) { platform::test::InjectKey(key, false); }

void BattleSceneTest::MoveMouse(int x, int y) { platform::test::InjectMouseMotion(x, y); }

bool BattleSceneTest::Sounding(int slot) { return CheckGSound(slot) == 1; }

bool BattleSceneTest::CellShownAt(int sheet, int cell, int x, int y, int w, int h) {
  // Only the part on the screen counts.
  const int x1 = std::min(x + w, 640);
  const int y1 = std::min(y + h, 480);
  const int x0 = std::max(x, 0);
  const int y0 = std::max(y, 0);
  if (x0 >= x1 || y0 >= y1) return false;
  const std::vector<std::uint16_t> before = platform::test::BackBufferCopy();
  const auto was = [&](int px, int py) { return before[static_cast<std::size_t>(py * 640 + px)]; };
  // A fade would dim the redrawn cell, so it is drawn at full brightness; both this setting and
  // the drawn cell stay behind after the call.
  platform::SetDrawBrightness(255, 255, 255);
  DrawGDivImage(cell, x, y, sheet, 0);
  int same = 0;
  int varied = 0;
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      if (platform::test::BackBufferPixel(px, py) == was(px, py)) ++same;
      if (was(px, py) != was(x0, y0)) ++varied;
    }
  }
  // Nine tenths of the visible pixels must match: for a 32 x 32 cell fully on screen, at least 922
  // of 1024.
  return same * 10 >= (x1 - x0) * (y1 - y0) * 9 && varied > 0;
}

void BattlePanelTest::SetUp() {
  BattleSceneTest::SetUp();
  const int garage[kGarageSlotCount] = {0, 3, kNoItem, 5};
  for (int k = 0; k < kGarageSlotCount; ++k) GarageSlots[k] = garage[k];
  SetUpOnly(0);
  Tanks[0].state = 2;
  ChangeTurn(0);
  SetFade(0, 255, 0);  // the panel draws at the fade's brightness
  platform::SetDrawBrightness(255, 255, 255);
  StopGSound(-1);
}

void BattlePanelTest::Frame() {
  platform::ClearDrawScreen();
  // The order matters: the clock reads the advanced time, and the input poll sees keys injected
  // before this call because the messages are pumped first.
  platform::test::AdvanceVirtualClock(33);
  UpdateGClock();
  platform::ProcessMessages();  // the window is closed: it only takes the events
  UpdateGInput();
  UpdateBattlePanel();
}

void BattlePanelTest::Tap(SDL_Scancode key) {
  Press(key);
  Frame();
  // Only injected here; the next Frame pumps it.
  Release(key);
}
