/*
 * Takes the program from start to end: checks, saved data, start dialog, library start, logo,
 * opening movie, battle resources, scene flow and shut-down. Each step relies on those before it,
 * and a failed check or a quit returns early with its own exit code. The player's choice of screen
 * is stored before the library starts, so it is kept even when that start fails.
 */
#include "game/main/win_main.h"

#include "game/battle/battle_resources.h"
#include "game/main/save_data.h"
#include "game/main/scene_flow.h"
#include "game/main/start_dialog.h"
#include "game/main/test_environment.h"
#include "game/scenes/movie_scene.h"
#include "game/script/adv_scene.h"
#include "media/fade.h"
#include "media/fonts.h"
#include "media/garc.h"
#include "media/image_slots.h"
#include "media/music.h"
#include "media/sound_slots.h"
#include "platform/audio_device.h"
#include "platform/clock.h"
#include "platform/library.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/system_instance_lock.h"
#include "platform/system_language.h"
#include "platform/system_message_box.h"
#include "platform/system_screen.h"
#include "resources/icons.h"
#include "resources/strings.h"

namespace {

// "複数のプログラムが起動されています。" and "多重起動エラー" in Shift-JIS.
constexpr const char* kSecondInstanceText =
    "\x95\xa1\x90\x94\x82\xcc\x83\x76\x83\x8d\x83\x4f\x83\x89\x83\x80\x82\xaa\x8b\x4e\x93\xae\x82\xb3\x82\xea"
    "\x82\xc4\x82\xa2\x82\xdc\x82\xb7\x81\x42";
constexpr const char* kSecondInstanceTitle = "\x91\xbd\x8f\x64\x8b\x4e\x93\xae\x83\x47\x83\x89\x81\x5b";

constexpr int kTitleSize = 128;

// Runs once, ahead of both attempts to start the library. A missing icon is skipped.
void ApplyLibrarySettings() {
  char title[kTitleSize];
  resources::LoadStringResource(resources::kTitleString, title, kTitleSize);
  platform::SetWindowTitle(title);
  if (const resources::IconImage* icon = resources::FindIconResource(resources::kGameIcon)) {
    platform::SetWindowIcon(icon->argb, icon->width, icon->height);
  }
  platform::SetUseDirect3D(false);
  platform::SetGraphsInSystemMemory(true);
  platform::SetLogOutput(false);
  platform::SetSurfacesWith3DCapability(false);
}

// The start-up logo fades in, stands for 30 frames and fades out. Its slot
// stays until the shut-down frees every slot.
void ShowLogo() {
  const int slot = LoadGImage("title/cledit.bmp", 1, -1, 0, 0);
  SetFade(2, 0, 10);
  platform::SetDrawTarget(platform::kBackBufferTarget);
  int idle_frames = 0;
  bool done = false;
  // A nonzero ProcessMessages cuts the logo short; WinMain then still goes on to the movie.
  while (platform::ProcessMessages() == 0 && !done) {
    UpdateFade();
    // The counter comes last in the condition, so it moves only while no fade runs at full
    // brightness. Testing for exactly 30 starts the fade-out once.
    if (GetFadeMode() == 0 && GetFadeBright() == 255 && ++idle_frames == 30) SetFade(1, 256, 16);
    DrawGImage(0, 0, slot, 0);
    platform::ShowBackBuffer();
    platform::WaitMs(30);
    // Tested after the frame is shown, so the fully dark frame reaches the screen before the loop
    // ends.
    done = GetFadeMode() == 0 && GetFadeBright() == 0;
  }
}

// Waits about 100 ms in steps of 10, handling messages in between.
void PumpTenTimes() {
  for (int i = 0; i < 10; ++i) {
    platform::ProcessMessages();
    platform::Sleep(10);
  }
}

}  // namespace

int WinMain() {
  ApplyTestEnvironment();
  if (!platform::SystemLanguageIsJapanese()) {
    platform::ShowMessageBox("Sorry, Japanese only", "warning", platform::MessageBoxIcon::kInformation);
    return 1;
  }
  const int lock = platform::TakeInstanceLock("KameSemaphore");
  // Only kInstanceLockHeld stops the program here; any other result lets the start go on.
  if (lock == platform::kInstanceLockHeld) {
    platform::ShowMessageBox(kSecondInstanceText, kSecondInstanceTitle, platform::MessageBoxIcon::kError);
    return -1;
  }

  // Has to come before WriteSaveData below, which stores every record: without the read, the
  // dialog's answer would replace the player's progress with start values.
  ReadSaveData();
  ResetBattleHandles();
  ResetAdvLayers();
  InitGArc();
  InitGImage();
  GameArchiveSlot = OpenGArc("data.lib");

  const int mode = ShowStartDialog(0);
  if (mode == -1) return -1;
  // The option is the reverse of the dialog's code: 0 (full screen) is saved as 1, and 1 (window)
  // as 0. ChangeWindowMode takes the code as it is.
  GameOptions.fullScreen = mode == 0 ? 1 : 0;
  WriteSaveData();
  platform::ChangeWindowMode(mode);

  ApplyLibrarySettings();
  if (platform::StartLibrary() != 0) {
    // A failed start is tried once more in full screen, whatever was chosen; the saved option
    // stays as it was.
    platform::ChangeWindowMode(0);
    if (platform::StartLibrary() != 0) return -1;
  }
  platform::SetGraphicsRestoreCallback(RestoreGScreen);
  platform::SetMultiThreadedDrawing(true);
  CreateLargeFont();
  CreateSmallFont();
  InitGSound();
  SetGScreenSwitch(0);
  LoadPanelImages();

  ShowLogo();
  if (PlayMovieScene("data/mov/OP_02.mpg", 1, 1) == -99) {
    FreeGImage(-1);
    platform::ReleaseInstanceLock(lock);
    return 0;
  }
  LoadBattleResources();
  SetGScreenSwitch(1);

  RunSceneFlow(kGameScreens);

  platform::SetKeepRunningWhileInactive(true);
  FreeGImage(-1);
  StopGMusic();
  PumpTenTimes();
  platform::StopMusicPlayback();
  PumpTenTimes();
  platform::EndLibrary();
  // Given back after the library has ended, so a second instance cannot start while this one is
  // still shutting down.
  platform::ReleaseInstanceLock(lock);
  return 0;
}
