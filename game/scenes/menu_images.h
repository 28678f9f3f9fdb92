#pragma once
// The menus' pictures: loaded from the game archive (load mode 1) without a
// colour key, and freed only when something was loaded.

// A single picture. Returns its image slot, or -1 when it cannot be loaded.
int LoadMenuImage(const char* member);

// A sheet of count cells, across x down, each cell_w x cell_h. Returns its
// image slot, or -1 when it cannot be loaded.
int LoadMenuSheet(const char* member, int count, int across, int down, int cell_w, int cell_h);

// Frees the picture in slot and sets slot to -1. A slot of -1 (a failed
// load) is left alone, since freeing -1 would free every image slot.
void FreeMenuImage(int& slot);
