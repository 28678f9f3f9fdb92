#pragma once
// Image slots: BMP members of the game archive as single images, sheets of
// equal cells or off-screen images, drawn by slot number. Each slot keeps
// the member's whole file image, from which its graphs can be made again at
// any time.

constexpr int kGImageSlotCount = 384;

// Flags of a used slot.
constexpr int kGImageUsed = 0x1;
constexpr int kGImageSheet = 0x4;
constexpr int kGImageOffScreen = 0x8;

// The colour key of the stage particle sheets: the green (0, 254, 0).
constexpr int kGImageKeyGreen = 0x7F00FE00;

struct GImageSlot {
  int flags;              // 0 free, 1 single, 5 sheet, 9 off-screen
  char* name;
  int loadMode;           // 1: from the game archive
  int colorKey;           // -1 none, 0..255 palette index, above 255 0xRRGGBB
  int graph;              // single or off-screen image; -1 for a sheet
  int* cellHandles;       // sheets only
  unsigned char* keptImage;
  int keptSize;
  unsigned char* palette;  // keptImage + 14 + the information header's size (54 for 40 bytes)
  unsigned char* pixels;   // keptImage + pixel offset; null for off-screen
  int width;              // for a sheet, the cell width
  int height;
  int cellCount;
  int cellsAcross;
  int cellsDown;
};

void InitGImage();
int AllocGImageSlot();
int LoadGImage(const char* path, int mode, int key, int w, int h);
int LoadGDivImage(const char* path, int count, int across, int down, int cell_w, int cell_h, int mode, int key);
unsigned char* LoadGBitmap(const char* path, int* size, int key);
int CopyGImage(int source, int level);
int FreeGImage(int slot);
int RestoreGImage(int slot);
int RestoreGScreen();
int SetGScreenSwitch(int flag);
int ShowGCursor();
int HideGCursor();
int GetGImageSize(int slot, int* w, int* h);
unsigned char* GetGImageBits(int slot);
// The row order of the slot's kept pixels (GetGImageBits): 1 bottom-up,
// 0 top-down; -1 for a free or off-screen slot.
int GetGImageRowOrder(int slot);
void* LockGImage(int slot, int* pitch);
int UnlockGImage(int slot);
int DrawGImage(int x, int y, int slot, int turn);
int DrawGImageRect(int dx, int dy, int sx, int sy, int w, int h, int slot, int turn);
int DrawGDivImage(int cell, int x, int y, int slot, int turn);
