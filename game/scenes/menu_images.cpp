/*
 * Wraps the image slot loaders with the load mode and colour key the menus share; its release
 * resets the slot, so freeing the same variable twice does nothing more.
 */
#include "game/scenes/menu_images.h"

#include "media/image_slots.h"

namespace {

constexpr int kFromGameArchive = 1;
constexpr int kNoColorKey = -1;

}  // namespace

int LoadMenuImage(const char* member) { return LoadGImage(member, kFromGameArchive, kNoColorKey, 0, 0); }

int LoadMenuSheet(const char* member, int count, int across, int down, int cell_w, int cell_h) {
  return LoadGDivImage(member, count, across, down, cell_w, cell_h, kFromGameArchive, kNoColorKey);
}

void FreeMenuImage(int& slot) {
  if (slot == -1) return;
  FreeGImage(slot);
  slot = -1;
}
