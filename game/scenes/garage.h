#pragma once
// The garage of the character select: the big items on offer are put into
// the four slots (GarageSlots) that the player's tank carries into every
// battle.
#include "game/main/save_data.h"

constexpr int kBigItemKindCount = 6;
constexpr int kGarageNoteCount = 9;

// Image slots of the garage, -1 where a member failed to load.
struct GarageImages {
  int backgrounds[kCharacterTypeCount];  // "garage/garage_blue.bmp" .. by character type
  int buttons;                           // "garage/icon.bmp": put, remove, back
  int items;                             // "garage/item.bmp": big items by kind
  int slotContents;                      // "garage/item_mini.bmp": 0 empty, kind + 1
  int notes[kGarageNoteCount];           // "garage/m1.bmp" .. "garage/m9.bmp"
  int itemMark;                          // "garage/sel_big.bmp"
  int slotMark;                          // "garage/sel_mini.bmp"
};

struct GarageState {
  int selectedItem;  // big item kind, -1 none
  int selectedSlot;  // 0..3, -1 none
  int note;          // the information picture shown, 0..8 for m1..m9
};

// What the garage's frame asks of the screen.
constexpr int kGarageStay = 0;
constexpr int kGarageLeave = 1;  // Esc: back to the character page
constexpr int kGarageBack = 2;   // the back button: back to the page, and a closed window then means the title

void LoadGarageImages(GarageImages* images);
void FreeGarageImages(GarageImages* images);

// Creates the garage's buttons: put, remove, back, the big items that offer
// (the garage string of the stage) and the unlocks allow, and the four slot
// areas; shows the greeting note. The buttons must have been reset.
void OpenGarage(GarageState* state, const GarageImages& images, const char* offer);

// One frame of the garage after its buttons were polled: draws the note,
// acts on the clicked button id (-1 none) or a typed Esc, then draws the
// slots and the marks of the selections.
int UpdateGarage(GarageState* state, const GarageImages& images, int clicked, int typed);
