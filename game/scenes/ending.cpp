/*
 * Runs two buttons over the ending picture until the frame object ends the loop. The back button
 * gives the frame an answer, while the link button opens a local page through the shell and asks
 * the frame to stop. Either way the result is read from the frame after the loop.
 */
#include "game/scenes/ending.h"

#include "game/main/screen_trace.h"
#include "game/scenes/screen_frame.h"
#include "media/buttons.h"
#include "media/image_slots.h"
#include "media/music.h"
#include "platform/library.h"
#include "platform/messages.h"
#include "platform/system_shell.h"

namespace {

constexpr int kLinkButton = 1;
constexpr int kBackButton = 2;
constexpr int kButtonWidth = 272;
constexpr int kButtonHeight = 48;

// The browser comes up beside the game, which switches to a window and keeps
// running behind it.
void OpenLinkPage() {
  // Set before the browser is started, because the game loses the focus to it.
  platform::SetKeepRunningWhileInactive(true);
  platform::ChangeWindowMode(1);
  platform::OpenWithShell("data\\kame2go\\kame2go.html");
}

}  // namespace

int RunEnding() {
  const ScreenTrace trace("RunEnding");
  ScreenFrame frame;
  PlayGMusic("data/wav/bgm_08.mid", 1);
  const ButtonScreenPictures pictures("ending/ed_01.bmp", "ending/button.bmp", kButtonWidth, kButtonHeight);
  CreateButton(kButtonPush, 368, 384, kButtonWidth, kButtonHeight, kLinkButton, pictures.buttons, 1, 0, 0, -1, 0);
  CreateButton(kButtonPush, 368, 432, kButtonWidth, kButtonHeight, kBackButton, pictures.buttons, 3, 2, 2, -1, 0);
  while (frame.Begin()) {
    const int clicked = UpdateButtons(nullptr);
    DrawGImage(0, 0, pictures.background, 0);
    if (clicked == kLinkButton) {
      OpenLinkPage();
      // This does not jump out of the loop: the buttons are still drawn and End still runs, so the
      // frame is completed.
      frame.StopAfterThisFrame();
    }
    if (clicked == kBackButton) frame.Answer(-1);
    DrawButtons();
    if (!frame.End()) break;
  }
  return trace.Leave(frame.Result());
}
