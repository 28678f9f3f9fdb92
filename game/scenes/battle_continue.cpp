/*
 * Polls two push buttons over a full-screen picture and turns a click into the screen's answer.
 * The loop reads the buttons before it draws and hands the answer to the frame object. It runs on
 * until that object ends it, so the result is taken from the frame after the loop, not from the
 * click itself.
 */
#include "game/scenes/battle_continue.h"

#include "game/main/screen_trace.h"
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
  const ScreenTrace trace("RunBattleContinue");
  ScreenFrame frame;
  PlayGMusic("data/wav/bgm_09.mid", 1);
  // Both buttons below take their sheet from this object, so it has to exist before them.
  const ButtonScreenPictures pictures("battle_cont/bg.bmp", "battle_cont/bottun.bmp", kButtonWidth, kButtonHeight);
  CreateButton(kButtonPush, 106, 139, kButtonWidth, kButtonHeight, kGiveUpButton, pictures.buttons, 0, 2, 2, -1, 0);
  CreateButton(kButtonPush, 106, 189, kButtonWidth, kButtonHeight, kRetryButton, pictures.buttons, 1, 3, 3, -1, 0);
  while (frame.Begin()) {
    const int clicked = UpdateButtons(nullptr);
    DrawGImage(0, 0, pictures.background, 0);
    // A click during the fade out still counts and replaces the answer.
    if (clicked == kGiveUpButton) frame.Answer(-1);
    if (clicked == kRetryButton) frame.Answer(1);
    DrawButtons();
    if (!frame.End()) break;
  }
  return trace.Leave(frame.Result());
}
