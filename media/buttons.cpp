/*
 * Keeps a fixed table of buttons, turns mouse polling into clicks and draws the buttons in the
 * look of their state. UpdateButtons moves the states and hands a completed click to Click, which
 * plays the sound and yields the button's id; DrawButtons only reads the states and picks frames
 * by them. Both start at ButtonLayerBase, so lower slots are neither polled nor drawn while a
 * layer is set.
 */
#include "media/buttons.h"

#include "media/fade.h"
#include "media/game_links.h"
#include "media/image_slots.h"
#include "media/sound_slots.h"
#include "platform/draw_state.h"
#include "platform/input_mouse.h"

int ButtonLayerBase = -1;

namespace {

ButtonSlot g_buttons[kButtonSlotCount];

// The sound table's button sounds.
constexpr int kSoundChoice = 7;
constexpr int kSoundClick = 8;
constexpr int kSoundRefused = 10;

int FirstSlot() { return ButtonLayerBase == -1 ? 0 : ButtonLayerBase; }

// Decided by the selected frame, not by kind: a radio kind created with -1 as its extra frame
// clicks like a push button.
bool IsRadio(const ButtonSlot& button) { return button.frameSelected != -1; }

// Both edges count: x = 10 and w = 20 accept 10 to 30.
bool Inside(const ButtonSlot& button, int mx, int my) {
  return button.x <= mx && mx <= button.x + button.w && button.y <= my && my <= button.y + button.h;
}

int Click(int slot) {
  ButtonSlot& button = g_buttons[slot];
  if (!IsRadio(button)) {
    button.state = kButtonHover;
    PlayGSound(SoundTable[kSoundClick], kGSoundOnce);
    return button.resultId;
  }
  // Deselects the first selected button of the same group and stops there; the search covers the
  // whole table, even below the layer base.
  for (int i = 0; i < kButtonSlotCount; ++i) {
    ButtonSlot& other = g_buttons[i];
    if (i != slot && other.used != 0 && other.radioGroup == button.radioGroup && other.state == kButtonSelected) {
      other.state = kButtonNormal;
      break;
    }
  }
  button.state = kButtonSelected;
  PlayGSound(SoundTable[kSoundChoice], kGSoundOnce);
  return button.resultId;
}

// The first frame of the list that is not -1, else -1.
int FirstFrame(int a, int b, int c) { return a != -1 ? a : b != -1 ? b : c; }

}  // namespace

void ResetButtons() {
  for (ButtonSlot& button : g_buttons) {
    button.used = 0;
    button.state = kButtonNormal;
    button.imageSlot = -1;
  }
}

int CreateButton(int kind, int x, int y, int w, int h, int id, int image_slot, int frame_normal, int frame_pressed,
                 int frame_hover, int frame_extra, int group) {
  for (int i = 0; i < kButtonSlotCount; ++i) {
    if (g_buttons[i].used != 0) continue;
    const bool push = kind == kButtonPush || kind == kButtonPushDimmed;
    // The pressed and hover frames swap places between the parameters and the struct. The extra
    // frame is the disabled look of a push button but the selected look of a radio button; the
    // other of the two fields becomes -1.
    g_buttons[i] = ButtonSlot{1, kind, kButtonNormal, x, y, w, h, id, image_slot, frame_normal, frame_hover,
                              frame_pressed, push ? frame_extra : -1, push ? -1 : frame_extra, group};
    return i;
  }
  return -1;
}

void DeleteButton(int slot) {
  if (slot == -1) {
    for (int i = 0; i < kButtonSlotCount; ++i) DeleteButton(i);
    return;
  }
  if (slot < 0 || slot >= kButtonSlotCount || g_buttons[slot].used == 0) return;
  g_buttons[slot].imageSlot = -1;
  g_buttons[slot].used = 0;
}

int SetButtonState(int slot, int state) {
  if (slot < 0 || slot >= kButtonSlotCount || g_buttons[slot].used == 0) return -1;
  g_buttons[slot].state = state;
  return slot;
}

int UpdateButtons(int* mouse_buttons) {
  int mx = 0;
  int my = 0;
  platform::GetMousePosition(&mx, &my);
  const int b = platform::GetMouseButtons();
  if (mouse_buttons != nullptr) *mouse_buttons = b;
  for (int i = FirstSlot(); i < kButtonSlotCount; ++i) {
    ButtonSlot& button = g_buttons[i];
    if (button.used == 0) continue;
    // A state the game never sets polls like the normal state.
    if (button.state < kButtonNormal || button.state > kButtonSelected) button.state = kButtonNormal;
    const bool inside = Inside(button, mx, my);
    if (button.state == kButtonDisabled) {
      if (inside && (b & 1) != 0) PlayGSound(SoundTable[kSoundRefused], kGSoundOnce);
      continue;
    }
    if (inside && b != 0) {
      // Another mouse button without the left one turns a press back into hover, so its release is
      // no click.
      button.state = (b & 1) != 0 ? kButtonPressed : kButtonHover;
    } else if (inside) {
      // A click takes two polls: one with the left button down, a later one with no button down.
      // The return is immediate, so higher slots keep their states until the next poll.
      if (button.state == kButtonPressed) return Click(i);
      if (button.state == kButtonNormal) button.state = kButtonHover;
    } else if (button.state == kButtonHover || button.state == kButtonPressed) {
      button.state = kButtonNormal;
    }
  }
  return -1;
}

void DrawButtons() {
  for (int i = FirstSlot(); i < kButtonSlotCount; ++i) {
    const ButtonSlot& button = g_buttons[i];
    if (button.used == 0) continue;
    const int c = GetFadeBright();
    int frame = button.frameNormal;
    int brightness = c;
    bool dimmed = false;
    switch (button.state) {
      case kButtonHover:
        frame = FirstFrame(button.frameHover, button.framePressed, button.frameNormal);
        // A radio button without a hover frame borrows the pressed one, and the lower brightness
        // tells the two looks apart: a fade brightness of 255 gives 255 * 75 / 100 = 191.
        dimmed = button.kind == kButtonPushDimmed || (IsRadio(button) && frame == button.framePressed);
        if (dimmed) brightness = c * 75 / 100;
        break;
      case kButtonPressed:
        frame = FirstFrame(button.framePressed, button.frameHover, button.frameNormal);
        dimmed = button.kind == kButtonPushDimmed || (IsRadio(button) && frame == button.frameHover);
        if (dimmed) brightness = c * 85 / 100;
        break;
      case kButtonDisabled:
        frame = button.frameDisabled;
        break;
      case kButtonSelected:
        frame = FirstFrame(button.frameSelected, button.framePressed, button.frameNormal);
        dimmed = button.kind == kButtonPushDimmed || (IsRadio(button) && frame == button.framePressed);
        if (dimmed) brightness = c * 95 / 100;
        break;
      default:
        break;
    }
    // Only the dimmed push kind falls back here; another button whose chosen frame is -1 is not
    // drawn.
    if (frame == -1 && button.kind == kButtonPushDimmed) frame = button.frameNormal;
    if (button.kind != kButtonRadioPlain) platform::SetDrawBrightness(brightness, brightness, brightness);
    if (frame != -1) DrawGDivImage(frame, button.x, button.y, button.imageSlot, 0);
  }
  // Puts the plain fade brightness back, so that later drawing does not inherit the dimming of the
  // last button.
  const int c = GetFadeBright();
  platform::SetDrawBrightness(c, c, c);
}

// The lowest free slot becomes the base, so this must run before the new layer's buttons are
// created. With a full table the base stays as it was.
void SetButtonLayer() {
  for (int i = 0; i < kButtonSlotCount; ++i) {
    if (g_buttons[i].used == 0) {
      ButtonLayerBase = i;
      return;
    }
  }
}

void ClearButtonLayer() { ButtonLayerBase = -1; }
