// Development preview until the game's entry exists: opens the window,
// shows the start-up logo fading in and out, then the loading screen while
// the battle resources load from the generated "data.lib", and finally the
// panel background until the window is closed.
#include "game/battle/battle_resources.h"
#include "game/main/loading_screen.h"
#include "game/main/save_data.h"
#include "media/fade.h"
#include "media/fonts.h"
#include "media/garc.h"
#include "media/image_slots.h"
#include "media/sound_slots.h"
#include "platform/clock.h"
#include "platform/library.h"
#include "platform/messages.h"
#include "platform/screen.h"

namespace {

void ShowLogo() {
  const int slot = LoadGImage("title/cledit.bmp", 1, -1, 0, 0);
  SetFade(2, 0, 10);
  platform::SetDrawTarget(platform::kBackBufferTarget);
  int idle_frames = 0;
  bool done = false;
  while (platform::ProcessMessages() == 0 && !done) {
    UpdateFade();
    if (GetFadeMode() == 0 && GetFadeBright() == 255 && ++idle_frames == 30) SetFade(1, 256, 16);
    DrawGImage(0, 0, slot, 0);
    platform::ShowBackBuffer();
    platform::WaitMs(30);
    done = GetFadeMode() == 0 && GetFadeBright() == 0;
  }
}

}  // namespace

int main() {
  ReadSaveData();
  ResetBattleHandles();
  InitGArc();
  InitGImage();
  GameArchiveSlot = OpenGArc("data.lib");
  platform::ChangeWindowMode(1);
  platform::SetWindowTitle("kame preview");
  if (platform::StartLibrary() != 0) return 1;
  CreateLargeFont();
  CreateSmallFont();
  InitGSound();
  LoadPanelImages();
  ShowLogo();
  LoadBattleResources();
  SetFade(2, 0, 16);
  while (platform::ProcessMessages() == 0) {
    UpdateFade();
    platform::ClearDrawScreen();
    DrawGImage(0, 0, BattleImages.panel, 0);
    DrawLargeText(20, 20, "preview");
    platform::ShowBackBuffer();
    platform::WaitMs(16);
  }
  FreeGImage(-1);
  platform::EndLibrary();
  return 0;
}
