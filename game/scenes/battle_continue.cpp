#include "game/scenes/battle_continue.h"

#include "game/scenes/screen_frame.h"
#include "media/buttons.h"
#include "media/image_slots.h"
#include "media/music.h"

namespace {

constexpr int kGiveUpButton = 1;
constexpr int kRetryButton = 2;
constexpr int kButtonWidth = 304;
constexpr int kButtonHeight = 48;

}  // namespace

int RunBattleContinue() {
  ScreenFrame frame;
  PlayGMusic("data/wav/bgm_09.mid", 1);
  const int background = LoadGImage("battle_cont/bg.bmp", 1, -1, 0, 0);
  const int buttons = LoadGDivImage("battle_cont/bottun.bmp", 4, 2, 2, kButtonWidth, kButtonHeight, 1, -1);
  ResetButtons();
  CreateButton(kButtonPush, 106, 139, kButtonWidth, kButtonHeight, kGiveUpButton, buttons, 0, 2, 2, -1, 0);
  CreateButton(kButtonPush, 106, 189, kButtonWidth, kButtonHeight, kRetryButton, buttons, 1, 3, 3, -1, 0);
  while (frame.Begin()) {
    const int clicked = UpdateButtons(nullptr);
    DrawGImage(0, 0, background, 0);
    // A click during the fade out still counts and replaces the answer.
    if (clicked == kGiveUpButton) frame.Answer(-1);
    if (clicked == kRetryButton) frame.Answer(1);
    DrawButtons();
    if (!frame.End()) break;
  }
  FreeScreenImage(background);
  FreeScreenImage(buttons);
  ResetButtons();
  return frame.Result();
}
