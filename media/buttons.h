#pragma once
// Image buttons: screen rectangles drawn from sheet cells and hit-tested
// against the mouse once per frame.

constexpr int kButtonSlotCount = 32;

// Button kinds.
constexpr int kButtonPush = 0;
constexpr int kButtonPushDimmed = 1;   // dimmed in states 1, 2, 4; falls back to its normal frame
constexpr int kButtonRadio = 2;
constexpr int kButtonRadioPlain = 3;   // a radio button that leaves the draw brightness alone

// Button states.
constexpr int kButtonNormal = 0;
constexpr int kButtonHover = 1;
constexpr int kButtonPressed = 2;
constexpr int kButtonDisabled = 3;
constexpr int kButtonSelected = 4;

struct ButtonSlot {
  int used;
  int kind;
  int state;
  int x, y, w, h;
  int resultId;
  int imageSlot;
  int frameNormal;
  int frameHover;
  int framePressed;
  int frameDisabled;
  int frameSelected;
  int radioGroup;
};

extern int ButtonLayerBase;

void ResetButtons();
int CreateButton(int kind, int x, int y, int w, int h, int id, int image_slot, int frame_normal, int frame_pressed,
                 int frame_hover, int frame_extra, int group);
void DeleteButton(int slot);
int SetButtonState(int slot, int state);
int UpdateButtons(int* mouse_buttons);
void DrawButtons();
void SetButtonLayer();
void ClearButtonLayer();
