/*
 * Gathers an image slot's pixel pointer, size and padded row length into one record, written only
 * after the checks pass.
 */
#include "game/battle/kept_picture.h"

#include "media/image_slots.h"

bool GetKeptPicture(int slot, KeptPicture* picture) {
  int width = 0;
  int height = 0;
  if (GetGImageSize(slot, &width, &height) != 0 || GetGImageRowOrder(slot) != 1) return false;
  unsigned char* rows = GetGImageBits(slot);
  if (rows == nullptr) return false;
  *picture = KeptPicture{rows, width, height, (width + 3) / 4 * 4};
  return true;
}
