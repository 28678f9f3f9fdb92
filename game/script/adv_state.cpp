/*
 * Holds the storage the story-script files share, resets the picture and chip slots without
 * freeing their images, and empties the message by its length and cursor.
 */
#include "game/script/adv_state.h"

#include <cstdlib>

#include "game/script/adv_scene.h"

AdvWindow AdvWindows[kAdvWindowCount];
AdvChip AdvChips[kAdvChipCount];
AdvState Adv;

void ResetAdvLayers() {
  for (AdvWindow& window : AdvWindows) {
    std::free(window.pictureName);
    window.pictureName = nullptr;
    window.pictureImage = -1;
  }
  for (AdvChip& chip : AdvChips) {
    chip.image = -1;
    chip.window = -1;
  }
}

void ClearAdvMessage() {
  Adv.message[0] = 0;
  Adv.messageLength = 0;
  Adv.cursor = 0;
}
