/*
 * Releases an image slot and marks it -1, so a repeated call frees nothing.
 */
#include "game/scenes/scene_images.h"

#include "media/image_slots.h"

void FreeSceneImage(int* slot) {
  if (*slot != -1) FreeGImage(*slot);
  *slot = -1;
}
