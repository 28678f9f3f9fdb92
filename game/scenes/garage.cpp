/*
 * Lets the player put big items into the garage slots and remove them, one click at a time. The
 * caller loads the images, clears the old buttons and calls OpenGarage, then passes the click and
 * typed key of each frame to UpdateGarage. That applies the input to GarageState and the global
 * GarageSlots, redraws the slots and marks, and reports whether to stay. Changes go straight into
 * GarageSlots, so leaving the garage has nothing to confirm or undo.
 */
#include "game/scenes/garage.h"

#include <algorithm>
#include <string>

#include "game/scenes/menu_images.h"
#include "game/scenes/stage_strings.h"
#include "media/buttons.h"
#include "media/image_slots.h"
#include "platform/input_text.h"
#include "platform/log.h"

namespace {

constexpr int kFromGameArchive = 1;
// The colour key of the pictures drawn over others: palette index 0.
constexpr int kTransparentIndex0 = 0;

constexpr const char* kBackgrounds[kCharacterTypeCount] = {"garage/garage_blue.bmp", "garage/garage_tiger.bmp",
                                                           "garage/garage_vinta.bmp", "garage/garage_black.bmp"};

// Button ids.
constexpr int kPutButton = 10;
constexpr int kRemoveButton = 11;
constexpr int kBackButton = 99;
constexpr int kFirstItemButton = 16;
constexpr int kFirstSlotButton = 24;

// The stage's garage string offers kinds 0..3; kinds 4 and 5 come with their unlocks.
constexpr int kStandardItemCount = 4;
constexpr int kItemWidth = 80;
constexpr int kItemHeight = 88;
constexpr int kSlotY = 384;
constexpr int kSlotSize = 56;
constexpr int kNoteX = 320;
constexpr int kNoteY = 16;
constexpr int kGreetingNote = 6;  // m7
constexpr int kPutNote = 7;       // m8
constexpr int kRemoveNote = 8;    // m9

// Items stand in two columns, filled row by row: kind 3 is at x 144, y 168.
int ItemX(int kind) { return 48 + 96 * (kind % 2); }
int ItemY(int kind) { return 72 + 96 * (kind / 2); }
// A step of 59 leaves 3 pixels between slots 56 wide: slot 2 starts at x 390.
int SlotX(int slot) { return 272 + 59 * slot; }

bool Offered(int kind, const char* offer) {
  // The length of the string alone matters here: two characters offer kinds 0 and 1.
  if (kind < kStandardItemCount) return kind < GetTextLength(offer);
  // The unlock table starts at kind 4, so kind 5 reads entry 1.
  return BigItemUnlocked[kind - kStandardItemCount] == 1;
}

// The slot a put fills: the selected one, else the first empty one, else -1.
int SlotToFill(const GarageState& state) {
  // A selected slot is used even when it is occupied, so a put replaces what it holds.
  if (state.selectedSlot != -1) return state.selectedSlot;
  const int* empty = std::find(GarageSlots, GarageSlots + kGarageSlotCount, kNoItem);
  return empty == GarageSlots + kGarageSlotCount ? -1 : static_cast<int>(empty - GarageSlots);
}

// Applies one frame's input and returns what the caller should do next. A put or remove without
// the selection it needs changes nothing, and the selections themselves stay after either, so the
// same item can be put several times.
int Act(GarageState* state, int clicked, int typed) {
  if (clicked == kPutButton) {
    if (state->selectedItem == -1) return kGarageStay;
    const int slot = SlotToFill(*state);
    // With no slot selected and none empty, the put is dropped and the old note stays.
    if (slot != -1) {
      GarageSlots[slot] = state->selectedItem;
      state->note = kPutNote;
    }
  } else if (clicked == kRemoveButton) {
    if (state->selectedSlot == -1) return kGarageStay;
    GarageSlots[state->selectedSlot] = kNoItem;
    state->note = kRemoveNote;
  } else if (clicked == kBackButton) {
    return kGarageBack;
  } else if (clicked >= kFirstItemButton && clicked < kFirstItemButton + kBigItemKindCount) {
    state->selectedItem = clicked - kFirstItemButton;
    platform::LogPrintf("Big Item: %d.", state->selectedItem);
    // The first notes are in the order of the item kinds, so the kind is also its note's index:
    // kind 2 shows m3.
    state->note = state->selectedItem;
  } else if (clicked >= kFirstSlotButton && clicked < kFirstSlotButton + kGarageSlotCount) {
    state->selectedSlot = clicked - kFirstSlotButton;
    platform::LogPrintf("Mini Item: %d.", state->selectedSlot);
  } else if (clicked == -1 && typed == platform::kTypedEscape) {
    return kGarageLeave;
  }
  return kGarageStay;
}

void DrawSlots(const GarageState& state, const GarageImages& images) {
  for (int slot = 0; slot < kGarageSlotCount; ++slot) {
    // Kinds start at cell 1 of this sheet: kind 2 draws cell 3.
    DrawGDivImage(GarageSlots[slot] + 1, SlotX(slot), kSlotY, images.slotContents, 0);
  }
  if (state.selectedSlot != -1) DrawGImage(SlotX(state.selectedSlot), kSlotY, images.slotMark, 0);
  if (state.selectedItem != -1) {
    DrawGImage(ItemX(state.selectedItem), ItemY(state.selectedItem), images.itemMark, 0);
  }
}

}  // namespace

void LoadGarageImages(GarageImages* images) {
  for (int type = 0; type < kCharacterTypeCount; ++type) {
    images->backgrounds[type] = LoadMenuImage(kBackgrounds[type]);
  }
  images->buttons = LoadMenuSheet("garage/icon.bmp", 11, 6, 2, 96, 32);
  images->items = LoadMenuSheet("garage/item.bmp", 6, 6, 1, kItemWidth, kItemHeight);
  images->slotContents = LoadGDivImage("garage/item_mini.bmp", 7, 7, 1, kSlotSize, kSlotSize, kFromGameArchive,
                                        kTransparentIndex0);
  for (int n = 0; n < kGarageNoteCount; ++n) {
    // The files count from 1, so note index 6 is m7.
    images->notes[n] = LoadMenuImage(("garage/m" + std::to_string(n + 1) + ".bmp").c_str());
  }
  images->itemMark = LoadGImage("garage/sel_big.bmp", kFromGameArchive, kTransparentIndex0, 0, 0);
  images->slotMark = LoadGImage("garage/sel_mini.bmp", kFromGameArchive, kTransparentIndex0, 0, 0);
}

void FreeGarageImages(GarageImages* images) {
  for (int& slot : images->backgrounds) FreeMenuImage(slot);
  FreeMenuImage(images->buttons);
  FreeMenuImage(images->items);
  FreeMenuImage(images->slotContents);
  for (int& slot : images->notes) FreeMenuImage(slot);
  FreeMenuImage(images->itemMark);
  FreeMenuImage(images->slotMark);
}

// The image slots must be loaded first, because the buttons are given their sheets here. The
// selections in the state are left alone; just the note goes back to the greeting.
void OpenGarage(GarageState* state, const GarageImages& images, const char* offer) {
  CreateButton(kButtonPush, 0, 448, 96, 32, kPutButton, images.buttons, 5, 8, 2, 0, 0);
  CreateButton(kButtonPush, 112, 448, 96, 32, kRemoveButton, images.buttons, 6, 9, 3, 1, 0);
  CreateButton(kButtonPush, 544, 448, 96, 32, kBackButton, images.buttons, 7, 10, 4, -1, 0);
  for (int kind = 0; kind < kBigItemKindCount; ++kind) {
    if (!Offered(kind, offer)) continue;
    CreateButton(kButtonPush, ItemX(kind), ItemY(kind), kItemWidth, kItemHeight, kFirstItemButton + kind,
                 images.items, kind, -1, -1, -1, 0);
  }
  for (int slot = 0; slot < kGarageSlotCount; ++slot) {
    // The slots are click areas without a picture; DrawSlots paints their contents at the same
    // positions.
    CreateButton(kButtonPush, SlotX(slot), kSlotY, kSlotSize, kSlotSize, kFirstSlotButton + slot, -1, -1, -1, -1,
                 -1, 0);
  }
  state->note = kGreetingNote;
}

int UpdateGarage(GarageState* state, const GarageImages& images, int clicked, int typed) {
  // Drawn before the input is applied, so a new note appears one frame later, while a changed slot
  // or mark shows in the same frame.
  DrawGImage(kNoteX, kNoteY, images.notes[state->note], 0);
  const int outcome = Act(state, clicked, typed);
  DrawSlots(*state, images);
  return outcome;
}
