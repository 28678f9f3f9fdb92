#include "game/scenes/exit_dialog.h"

#include "game/main/screen_trace.h"
#include "game/scenes/menu_images.h"
#include "media/buttons.h"
#include "media/fade.h"
#include "media/image_slots.h"
#include "platform/clock.h"
#include "platform/input_mouse.h"
#include "platform/input_text.h"
#include "platform/messages.h"
#include "platform/screen.h"

namespace {

constexpr int kYesId = 1;
constexpr int kNoId = 2;

// A button slot of -1 (creation failed) is left alone, since deleting -1
// would delete the caller's buttons as well.
void DeleteDialogButton(int button) {
  if (button != -1) DeleteButton(button);
}

}  // namespace

int RunExitDialog(int cursor_shown) {
  const ScreenTrace trace("RunExitDialog", cursor_shown);
  platform::ClearTypedChars();
  const int saved_switch = SetGScreenSwitch(0);
  int background = LoadMenuImage("exit/exit_bg.bmp");
  int sheet = LoadMenuSheet("exit/exit.bmp", 4, 4, 1, 128, 40);
  // Only the dialog's buttons react until the layer is cleared.
  SetButtonLayer();
  const int yes = CreateButton(kButtonPush, 192, 312, 128, 40, kYesId, sheet, 1, 0, 0, -1, 0);
  const int no = CreateButton(kButtonPush, 320, 312, 128, 40, kNoId, sheet, 3, 2, 2, -1, 0);
  if (cursor_shown == 0) ShowGCursor();
  platform::ShowBackBuffer();
  platform::SetMousePosition(320, 304);

  int answer = 0;
  while (answer == 0 && platform::ProcessMessages() == 0) {
    UpdateFade();
    const int clicked = UpdateButtons(nullptr);
    // The caller's picture stays in the back buffer beneath the dialog.
    DrawGImage(192, 256, background, 0);
    DrawButtons();
    if (clicked == kYesId) answer = -1;
    if (clicked == kNoId) answer = 1;
    platform::ShowBackBuffer();
    platform::WaitMs(10);
  }

  ClearButtonLayer();
  DeleteDialogButton(yes);
  DeleteDialogButton(no);
  FreeMenuImage(background);
  FreeMenuImage(sheet);
  if (cursor_shown == 0) HideGCursor();
  platform::ClearTypedChars();
  SetGScreenSwitch(saved_switch);
  return trace.Leave(answer != 0 ? answer : -99);
}
