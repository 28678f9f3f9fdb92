/*
 * Draws the battle panel once a frame and turns the player's input into actions. Mouse buttons and
 * function keys are reduced to one id, which Act carries out after everything is drawn, so its
 * changes appear from the next frame on. The turn clock runs in the middle of the drawing and may
 * pass the turn before input is read. All state lives in the battle's globals; tank 0 is the
 * player, while some readouts follow the current tank.
 */
#include "game/battle/battle_panel.h"

#include <cstdio>

#include "game/battle/battle_resources.h"
#include "game/battle/battle_state.h"
#include "game/battle/battle_view.h"
#include "game/battle/camera.h"
#include "game/battle/items.h"
#include "game/battle/turn_order.h"
#include "game/main/save_data.h"
#include "game/scenes/exit_dialog.h"
#include "media/buttons.h"
#include "media/fade.h"
#include "media/game_clock.h"
#include "media/game_links.h"
#include "media/image_slots.h"
#include "media/input_poll.h"
#include "media/sound_slots.h"
#include "platform/color.h"
#include "platform/input_keyboard.h"
#include "platform/input_mouse.h"
#include "platform/keys.h"
#include "platform/screen_save.h"
#include "platform/shapes.h"

namespace {

// Frames for which an accepted function key is refused; a held item key acts again after 30
// frames.
constexpr int kGuardFrames = 30;

// The function keys in the order they are tested, with their guard and the id they stand for.
struct FunctionKey {
  int key;
  // Index into FKeyGuard, which holds the frames left until the key is accepted again.
  int guard;
  int id;
};

constexpr FunctionKey kFunctionKeys[] = {
    {platform::kKeyF3, 0, 3}, {platform::kKeyF4, 1, 4},  {platform::kKeyF6, 3, 7},
    {platform::kKeyF7, 4, 8}, {platform::kKeyF8, 5, 9}, {platform::kKeyF9, 6, 10},
};

// Indexed by CurrentCharacter.
const char* const kTransformMovies[kCharacterTypeCount] = {
    "data/mov/tovak_01.mpg", "data/mov/tovak_02.mpg", "data/mov/tovak_03.mpg", "data/mov/tovak_04.mpg"};

// Cell of the turn sheet by tank type.
constexpr int kTurnCells[] = {0, 1, 2, 5, 3, 3, 4};

// Draws each digit of text as its cell of sheet at x + step i, y.
// digit_base is the cell of '0'; a '-' draws minus_cell when it is not -1,
// any other character other_cell when it is not -1.
void DrawDigits(const char* text, int count, int x, int step, int y, int sheet, int digit_base, int minus_cell,
                int other_cell) {
  for (int i = 0; i < count && text[i] != '\0'; ++i) {
    const char c = text[i];
    int cell = other_cell;
    if (c >= '0' && c <= '9') {
      cell = digit_base + (c - '0');
    } else if (c == '-') {
      cell = minus_cell;
    } else if (c == ' ') {
      // Padding from the format width draws nothing, whatever other_cell is, but keeps its place:
      // "  7" with step 16 puts the 7 at x + 32.
      cell = -1;
    }
    if (cell != -1) DrawGDivImage(cell, x + step * i, y, sheet, 0);
  }
}

// The panel picture is laid out like the 640 by 480 screen, so both positions of a piece are
// equal. The three pieces leave the battlefield between them uncovered.
void DrawPanelFrame() {
  const int panel = BattleImages.panel;
  DrawGImageRect(252, 0, 252, 0, 102, 64, panel, 0);
  DrawGImageRect(530, 300, 530, 300, 110, 62, panel, 0);
  DrawGImageRect(0, 362, 0, 362, 640, 118, panel, 0);
}

void DrawTankReadouts() {
  const Tank& player = Tanks[0];
  // Cells 0 to 3 are the normal portraits by type, 4 to 7 the transformed ones.
  DrawGDivImage(player.type + (player.special != 0 ? 4 : 0), 139, 372, PanelImages.portrait, 0);
  const Tank& current = Tanks[CurrentTank];
  for (int k = 0; k < kTankItemSlots; ++k) {
    const int kind = current.items[k];
    // Cell 6 stands for an empty slot. The items shown are the current tank's, not always the
    // player's.
    DrawGDivImage(kind == kNoItem ? 6 : kind, 189 + 35 * k, 395, PanelImages.items, 0);
  }
  DrawGDivImage(RadarShown == 0 ? 1 : 0, 518, 391, PanelImages.lights, 0);
  DrawGDivImage(ModeButtons.normalCell, 0, 448, PanelImages.lights, 0);
  DrawGDivImage(ModeButtons.transformedCell, 117, 448, PanelImages.lights, 0);
  if (TurnTankType >= 0 && TurnTankType < static_cast<int>(sizeof kTurnCells / sizeof kTurnCells[0])) {
    DrawGDivImage(kTurnCells[TurnTankType], 528, 311, PanelImages.turn, 0);
  }
  // 99 means no limit and has cell 10. The limit is -1 once the last shot has failed, which still
  // shows 0.
  DrawGDivImage(TurnLimit == 99 ? 10 : TurnLimit < 0 ? 0 : TurnLimit, 288, 16, PanelImages.shotLimit, 0);
}

void DrawGaugesAndMarks() {
  DrawAimGauge(0);
  DrawRadar();
  const Tank& player = Tanks[0];
  // Keeps the divisions below valid for a tank without power.
  const int m = player.maxPower != 0 ? player.maxPower : 1;
  // The power bar is 320 pixels wide: a mark of 20 with maxPower 40 gives 160, drawn at x 379. Act
  // inverts this when the bar is clicked.
  DrawGDivImage(0, player.powerMark * 320 / m + 219, 428, BattleImages.panelCursor, 0);
  DrawGDivImage(1, player.lastPower * 320 / m + 218, 454, BattleImages.panelCursor, 0);
}

// The play clock, and tank 0's slope and angle.
void DrawPlayClockAndAim() {
  char text[32];
  const int s = GetGClock() / 1000;
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
  // Cell 10 is the colon: 3725 seconds show as 01:02:05.
  DrawDigits(text, 8, 240, 16, 64, PanelImages.playClock, 0, 10, 10);
  const Tank& player = Tanks[0];
  // One slope step counts as 4.5 degrees with the sign turned: slope -2 shows 9, slope 1 shows -4
  // because the cast drops the fraction. Cell 0 of this sheet is the minus, so digits start at
  // cell 1.
  std::snprintf(text, sizeof text, "%3d", static_cast<int>(player.shownSlope * -4.5));
  DrawDigits(text, 3, 45, 7, 433, PanelImages.angleDigits, 1, 0, -1);
  std::snprintf(text, sizeof text, "%3d", player.angle);
  DrawDigits(text, 3, 80, 7, 433, PanelImages.angleDigits, 1, 0, -1);
}

// The turn clock's seconds, and the current tank's delay.
void DrawTurnClockAndDelay(int turn_clock) {
  char text[32];
  std::snprintf(text, sizeof text, "%3d", turn_clock);
  DrawDigits(text, 3, 575, 16, 422, PanelImages.turnClock, 0, -1, -1);
  std::snprintf(text, sizeof text, "%4d", Tanks[CurrentTank].delay);
  DrawDigits(text, 4, 386, 10, 400, PanelImages.delayDigits, 0, -1, -1);
}

void DrawWindBar() {
  const int w = Wind;
  const int red = platform::GetColor(255, 0, 0);
  // One pixel per unit of wind, to the left when negative: -10 fills x 63 to 73. Zero draws no
  // bar.
  if (w < 0) platform::DrawBox(73 + w, 470, 73, 473, red, 1);
  if (w > 0) platform::DrawBox(75, 470, 73 + w, 473, red, 1);
}

// The turn clock: every second of thinking costs the current tank 10 delay,
// and the turn passes at 0 unless the tank is charging or its shot flies.
// Returns the seconds to show.
int RunTurnClock() {
  // Rounded up, so a remainder of 1 still shows 1 and 0 appears only when the countdown has run
  // out.
  const int s = (GetGCountdown() + 999) / 1000;
  // Comparing whole seconds charges the delay once for each change, however many frames a second
  // has.
  if (s != TurnSeconds) {
    AddDelay(CurrentTank, 10);
    TurnSeconds = s;
  }
  const int state = Tanks[CurrentTank].state;
  if (s <= 0 && state != 3 && state != 4) ChangeTurn(-1);
  return s > 0 ? s : 0;
}

// The player's buttons and function keys; returns the chosen id, -1 for none.
int ReadPlayerInput(int* mouse_buttons) {
  // Guards also run down during other tanks' turns, hence before the return below.
  for (int& guard : FKeyGuard) {
    if (guard > 0) --guard;
  }
  *mouse_buttons = 0;
  if (CurrentTank != 0) return -1;
  int id = UpdateButtons(mouse_buttons);
  // The first held key in table order ends the scan even when it is refused, so holding F3 blocks
  // F6. An accepted key replaces the id of a clicked button.
  for (const FunctionKey& f : kFunctionKeys) {
    if (platform::CheckKeyHeld(f.key) == 0) continue;
    bool accepted = FKeyGuard[f.guard] == 0;
    // A mode key is accepted only when it would change the mode.
    if (f.id == 3) accepted = accepted && Tanks[0].special != 0;
    if (f.id == 4) accepted = accepted && Tanks[0].special != 1;
    if (accepted) {
      FKeyGuard[f.guard] = kGuardFrames;
      id = f.id;
      // The mode switches make their own sound or movie, so only the item keys click here.
      if (f.id >= 7) PlayGSound(SoundTable[kSoundButtonClick], kGSoundOnce);
    }
    break;
  }
  return id;
}

void DrawCursorAndHelp(int mouse_buttons) {
  DrawButtons();
  int mx = 0;
  int my = 0;
  platform::GetMousePosition(&mx, &my);
  DrawGDivImage(ScrollCursor.cell, mx + ScrollCursor.dx, my + ScrollCursor.dy, BattleImages.mouseCursor, 0);
  // Runs before the help pictures are drawn, but after the cursor.
  if ((GInputState.keyWord & kGKeySysRq) != 0) platform::DrawScreenSave(0, 0, 640, 480, "screen.bmp");
  // mouse_buttons stays 0 while another tank has the turn, so help appears on the player's turn
  // only.
  if ((mouse_buttons & platform::kMouseRight) != 0) {
    const int help = BattleImages.help;
    DrawGDivImage(2, 96, 320, help, 0);
    DrawGDivImage(3, 248, 336, help, 0);
    DrawGDivImage(4, 464, 336, help, 0);
    DrawGDivImage(0, 0, 399, help, 0);
    DrawGDivImage(1, 144, 416, help, 0);
    DrawGDivImage(5, 464, 416, help, 0);
  }
}

void SwitchToNormalMode() {
  Tank& player = Tanks[0];
  // RunEffect in the battle loop plays this record from frame 0.
  TransformEffect = EffectRecord{player.x, player.y - 52, 0};
  player.moveMax = player.moveNormal;
  player.special = 0;
  SetButtonState(ModeButtons.normalSlot, kButtonDisabled);
  SetButtonState(ModeButtons.transformedSlot, kButtonNormal);
  PlayGSound(SoundTable[kSoundNormalMode], kGSoundOnce);
}

void SwitchToTransformedMode() {
  Tank& player = Tanks[0];
  player.moveMax = player.moveSpecial;
  // The movie replaces the sound and effect the first time in a battle. It is only queued here;
  // RunBattle plays it after the frame has been shown.
  if (GameOptions.movieOff == 0 && TransformMovieShown == 0) {
    QueuedMovie = kTransformMovies[CurrentCharacter];
    TransformMovieShown = 1;
  } else {
    PlayGSound(SoundTable[kSoundTransformedMode], kGSoundOnce);
    TransformEffect = EffectRecord{player.x, player.y - 52, 0};
  }
  player.special = 1;
  SetButtonState(ModeButtons.normalSlot, kButtonNormal);
  SetButtonState(ModeButtons.transformedSlot, kButtonDisabled);
}

void Exit() {
  const int answer = RunExitDialog(0);
  // A decided battle keeps its result: only an undecided one can be given up.
  if (answer < 0 && BattleResult == 0) {
    BattleResult = -1;
    StopGClock();
    // The battle loop ends once this fade has reached brightness 0.
    SetFade(1, 256, 16);
  }
}

// The ids are those given to CreateButton and kFunctionKeys; -1, no input, does nothing.
void Act(int id) {
  Tank& player = Tanks[0];
  switch (id) {
    case 1:
      if (Tanks[CurrentTank].controller == 0) {
        int mx = 0;
        platform::GetMousePosition(&mx, nullptr);
        // Pixel to power: x 379 with maxPower 40 gives 160 * 40 / 320 = 20.
        player.powerMark = (mx - 219) * player.maxPower / 320;
      }
      break;
    case 2:
      RadarShown = 1 - RadarShown;
      break;
    case 3:
      SwitchToNormalMode();
      break;
    case 4:
      SwitchToTransformedMode();
      break;
    case 5:
      SetCamera(player.x, player.y, 0);
      break;
    case 7:
    case 8:
    case 9:
    case 10:
      // Ids 7 to 10 are item slots 0 to 3.
      UseItem(id - 7);
      break;
    case 99:
      Exit();
      break;
    default:
      break;
  }
}

}  // namespace

void UpdateBattlePanel() {
  DrawPanelFrame();
  DrawTankReadouts();
  DrawGaugesAndMarks();
  DrawPlayClockAndAim();
  // The clock runs before the numbers are drawn, so unless the turn passes, the delay shown
  // includes what this second added.
  DrawTurnClockAndDelay(RunTurnClock());
  DrawWindBar();
  int mouse_buttons = 0;
  const int id = ReadPlayerInput(&mouse_buttons);
  DrawCursorAndHelp(mouse_buttons);
  Act(id);
}
