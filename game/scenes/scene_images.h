#pragma once
// Freeing the image slots a screen loaded for itself.

// Frees the slot and sets it to -1. A slot of -1 (its member failed to load)
// is left alone, since FreeGImage(-1) would free every slot.
void FreeSceneImage(int* slot);
