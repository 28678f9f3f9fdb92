/*
 * Keeps images in numbered slots, each with the platform graphs that are drawn and a copy of the
 * source data in memory. The loaders take a slot from AllocGImageSlot, build graphs and copy, and
 * set flags once these exist; until then the slot still counts as free. The draw and lock
 * functions look a slot up through UsedSlot and refuse the wrong sort, sheet or not. When the
 * graphs are lost, RestoreGScreen rebuilds them from the kept data, so keptImage must live as long
 * as its slot.
 */
#include "media/image_slots.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "media/bmp_member.h"
#include "media/fonts.h"
#include "media/garc.h"
#include "platform/graph.h"
#include "platform/graph_draw.h"
#include "platform/input_mouse.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/system_screen.h"

namespace {

GImageSlot g_slots[kGImageSlotCount];
int g_screen_switch = 0;
// The last cursor choice, kept so that RestoreGScreen can apply it again.
int g_cursor_shown = 0;

// The gate for slot numbers passed in: null for one that is out of range or not in use.
GImageSlot* UsedSlot(int slot) {
  if (slot < 0 || slot >= kGImageSlotCount || (g_slots[slot].flags & kGImageUsed) == 0) return nullptr;
  return &g_slots[slot];
}

bool IsSheet(const GImageSlot& slot) { return (slot.flags & kGImageSheet) != 0; }
bool IsOffScreen(const GImageSlot& slot) { return (slot.flags & kGImageOffScreen) != 0; }

int TransparentFlag(const GImageSlot& slot) { return slot.colorKey != -1 ? 1 : 0; }

char* CopyName(const char* name) {
  char* copy = static_cast<char*>(std::malloc(std::strlen(name) + 1));
  if (copy != nullptr) std::strcpy(copy, name);
  return copy;
}

// Makes the keyed entry pure black and lifts other near-black entries to 16, so that black is left
// to mean the key. A key up to 255 is a palette index, a larger one a colour with red on top:
// 0xFF00FF matches red 255, green 0, blue 255. Key -1 matches no entry, but dark ones are still
// lifted.
void ApplyColorKey(unsigned char* palette, int count, int key) {
  const bool key_is_colour = key > 255;
  const int key_blue = key & 0xFF;
  const int key_green = (key >> 8) & 0xFF;
  const int key_red = (key >> 16) & 0xFF;
  for (int i = 0; i < count; ++i) {
    unsigned char* entry = palette + 4 * i;  // blue, green, red, unused
    const bool keyed = (!key_is_colour && i == key) ||
                       (key_is_colour && entry[0] == key_blue && entry[1] == key_green && entry[2] == key_red);
    if (keyed) {
      entry[0] = entry[1] = entry[2] = 0;
    } else if (entry[0] < 16 && entry[1] < 16 && entry[2] < 16) {
      entry[0] = entry[1] = entry[2] = 16;
    }
  }
}

// Handles become -1 after deletion, so a second call or a failed rebuild does not delete them
// twice. The cellHandles array itself stays, ready to be refilled.
void DeleteSlotGraphs(GImageSlot& slot) {
  if (IsSheet(slot)) {
    if (slot.cellHandles != nullptr) {
      for (int i = 0; i < slot.cellCount; ++i) {
        if (slot.cellHandles[i] != -1) platform::DeleteGraph(slot.cellHandles[i]);
        slot.cellHandles[i] = -1;
      }
    }
  } else if (slot.graph != -1) {
    platform::DeleteGraph(slot.graph);
    slot.graph = -1;
  }
}

// The grid, cell size, keptSize and cellHandles must be set in the slot before the call. On
// failure all handles are -1, so DeleteSlotGraphs skips them.
int MakeCells(GImageSlot& slot, const unsigned char* image) {
  const int result = platform::CreateDividedGraphsFromBmp(image, slot.keptSize, slot.cellCount, slot.cellsAcross,
                                                          slot.cellsDown, slot.width, slot.height, slot.cellHandles);
  if (result != 0) std::fill_n(slot.cellHandles, slot.cellCount, -1);
  return result;
}

// Copies between an off-screen graph and its backup, row after row.
void CopyOffScreen(GImageSlot& slot, bool to_backup) {
  int pitch = 0;
  void* pixels = nullptr;
  if (platform::LockGraph(slot.graph, &pitch, &pixels) != 0) return;
  const std::size_t row = static_cast<std::size_t>(slot.width) * 2;
  for (int y = 0; y < slot.height; ++y) {
    // The graph's rows lie pitch bytes apart, the backup's follow each other without gaps, so the
    // block cannot be copied in one piece.
    unsigned char* graph_row = static_cast<unsigned char*>(pixels) + static_cast<std::size_t>(y) * pitch;
    unsigned char* backup_row = slot.keptImage + static_cast<std::size_t>(y) * row;
    if (to_backup) {
      std::memcpy(backup_row, graph_row, row);
    } else {
      std::memcpy(graph_row, backup_row, row);
    }
  }
  platform::UnlockGraph(slot.graph);
}

int LoadOffScreen(int index, const char* path, int w, int h) {
  GImageSlot& slot = g_slots[index];
  if (w < 1 || h < 1) return -1;
  const std::uint64_t bytes = static_cast<std::uint64_t>(platform::GetScreenColorDepth() / 8) * w * h;
  if (bytes > 0x7FFFFFFF) return -1;
  auto* backup = static_cast<unsigned char*>(std::calloc(1, static_cast<std::size_t>(bytes)));
  if (backup == nullptr) return -1;
  const int graph = platform::CreateEmptyGraph(w, h);
  if (graph == -1) {
    std::free(backup);
    return -1;
  }
  slot.width = w;
  slot.height = h;
  slot.graph = graph;
  slot.keptImage = backup;
  slot.keptSize = static_cast<int>(bytes);
  // RestoreGImage writes back the pixels copied here. CopyOffScreen takes the graph, size and
  // keptImage from the slot, so those are filled first.
  CopyOffScreen(slot, true);
  slot.name = CopyName(path != nullptr ? path : "(OffScreen)");
  slot.flags = kGImageUsed | kGImageOffScreen;
  return index;
}

// The member with the colour-key rule applied, its size (the member's own,
// whatever the header's file-size field says) and its checked layout.
unsigned char* LoadKeyedBitmap(const char* path, int key, int* size, BmpMemberLayout* layout) {
  int member_size = 0;
  auto* image = static_cast<unsigned char*>(LoadGArc(GameArchiveSlot, path, &member_size));
  if (image == nullptr) return nullptr;
  const char* why = nullptr;
  if (!ReadBmpMemberLayout(image, static_cast<std::size_t>(member_size), layout, &why)) {
    platform::LogPrintf("can't use %s: %s.", path, why);
    std::free(image);
    return nullptr;
  }
  if (size != nullptr) *size = member_size;
  // ReadBmpMemberLayout does not look at these two signature bytes, so they are set here whatever
  // the member held.
  image[0] = 'B';
  image[1] = 'M';
  // Done before any graph is made, so that the graphs and later rebuilds from the same buffer
  // carry the key.
  ApplyColorKey(image + layout->paletteOffset, layout->paletteCount, key);
  return image;
}

int LoadSingle(int index, const char* path, int key) {
  GImageSlot& slot = g_slots[index];
  int size = 0;
  BmpMemberLayout layout{};
  unsigned char* image = LoadKeyedBitmap(path, key, &size, &layout);
  if (image == nullptr) return -1;
  const int graph = platform::CreateGraphFromBmp(image, size);
  if (graph == -1) {
    std::free(image);
    return -1;
  }
  platform::GetGraphSize(graph, &slot.width, &slot.height);
  slot.graph = graph;
  slot.keptImage = image;
  slot.keptSize = size;
  // palette and pixels point into the kept image and must not be freed on their own.
  slot.palette = image + layout.paletteOffset;
  slot.pixels = image + layout.pixelOffset;
  slot.name = CopyName(path);
  slot.flags = kGImageUsed;
  return index;
}

// Whitens every palette entry but pure black toward level; the kept image
// was checked when it was loaded.
void Whiten(unsigned char* image, int size, int level) {
  BmpMemberLayout layout{};
  const char* why = nullptr;
  if (!ReadBmpMemberLayout(image, static_cast<std::size_t>(size), &layout, &why)) return;
  unsigned char* palette = image + layout.paletteOffset;
  for (int i = 0; i < layout.paletteCount; ++i) {
    unsigned char* entry = palette + 4 * i;
    // Black is left alone because it marks the keyed entry.
    if (entry[0] == 0 && entry[1] == 0 && entry[2] == 0) continue;
    // Each channel becomes the mean of itself and level: 100 with level 200 gives 150.
    for (int c = 0; c < 3; ++c) entry[c] = static_cast<unsigned char>(std::min(255, (entry[c] + level) >> 1));
  }
}

}  // namespace

void InitGImage() {
  for (GImageSlot& slot : g_slots) slot.flags = 0;
}

// The slot is not marked as taken: a second call before its flags are set returns the same number,
// and a load that fails need not give it back. The graph starts at -1 because that, not 0, means
// none.
int AllocGImageSlot() {
  for (int i = 0; i < kGImageSlotCount; ++i) {
    if (g_slots[i].flags == 0) {
      std::memset(&g_slots[i], 0, sizeof(GImageSlot));
      g_slots[i].graph = -1;
      return i;
    }
  }
  return -1;
}

// No slot is used: the buffer belongs to the caller, who releases it with free().
unsigned char* LoadGBitmap(const char* path, int* size, int key) {
  BmpMemberLayout layout{};
  return LoadKeyedBitmap(path, key, size, &layout);
}

// A null or empty path asks for an off-screen image of w by h. With a path, w and h are not used,
// and the size comes from the graph. Any mode but 1 fails.
int LoadGImage(const char* path, int mode, int key, int w, int h) {
  const int index = AllocGImageSlot();
  const bool off_screen = path == nullptr || *path == '\0';
  if (index == -1) {
    platform::LogPrintf("can't allocate memory for %s.", off_screen ? "(OffScreen)" : path);
    return -1;
  }
  if (mode != 1) return -1;
  const int loaded = off_screen ? LoadOffScreen(index, path, w, h) : LoadSingle(index, path, key);
  if (loaded == -1) return -1;
  GImageSlot& slot = g_slots[index];
  slot.loadMode = mode;
  slot.colorKey = key;
  platform::LogPrintf("load %s to %d.", slot.name != nullptr ? slot.name : "(OffScreen)", index);
  return index;
}

int LoadGDivImage(const char* path, int count, int across, int down, int cell_w, int cell_h, int mode, int key) {
  const int index = AllocGImageSlot();
  if (index == -1) {
    platform::LogPrintf("can't allocate memory for %s.", path != nullptr ? path : "");
    return -1;
  }
  if (mode != 1 || path == nullptr) return -1;
  // Counts and grids also come from story scripts.
  if (count < 1 || across < 1 || down < 1 || cell_w < 1 || cell_h < 1 ||
      static_cast<std::int64_t>(across) * down < count) {
    return -1;
  }
  GImageSlot& slot = g_slots[index];
  int size = 0;
  BmpMemberLayout layout{};
  unsigned char* image = LoadKeyedBitmap(path, key, &size, &layout);
  if (image == nullptr) return -1;
  // The whole grid must fit, even the cells beyond count: 4 x 2 cells of 32 x 32 need an image of
  // at least 128 x 64.
  if (static_cast<std::int64_t>(across) * cell_w > layout.width ||
      static_cast<std::int64_t>(down) * cell_h > layout.height) {
    platform::LogPrintf("can't cut %s into %d x %d cells of %d x %d.", path, across, down, cell_w, cell_h);
    std::free(image);
    return -1;
  }
  auto* handles = static_cast<int*>(std::malloc(sizeof(int) * static_cast<std::size_t>(count)));
  if (handles == nullptr) {
    std::free(image);
    return -1;
  }
  slot.cellHandles = handles;
  slot.cellCount = count;
  slot.cellsAcross = across;
  slot.cellsDown = down;
  // For a sheet, width and height are those of one cell, not of the image.
  slot.width = cell_w;
  slot.height = cell_h;
  slot.keptSize = size;
  slot.colorKey = key;
  if (MakeCells(slot, image) != 0) {
    std::free(handles);
    std::free(image);
    std::memset(&slot, 0, sizeof slot);
    return -1;
  }
  slot.graph = -1;
  slot.keptImage = image;
  slot.palette = image + layout.paletteOffset;
  slot.pixels = image + layout.pixelOffset;
  slot.name = CopyName(path);
  slot.flags = kGImageUsed | kGImageSheet;
  slot.loadMode = mode;
  platform::LogPrintf("load %s to %d.", path, index);
  return index;
}

// Builds a second image from the kept data instead of loading the member again. Off-screen images
// are refused, since their kept data is bare pixels without bitmap headers. The colour key is
// already in the copied palette and is not applied again.
int CopyGImage(int source, int level) {
  const GImageSlot* from = UsedSlot(source);
  if (from == nullptr || IsOffScreen(*from)) return -1;
  const int index = AllocGImageSlot();
  if (index == -1) {
    platform::LogPrintf("can't allocate memory for %d.", source);
    return -1;
  }
  GImageSlot& slot = g_slots[index];
  slot.cellCount = from->cellCount;
  slot.cellsAcross = from->cellsAcross;
  slot.cellsDown = from->cellsDown;
  slot.width = from->width;
  slot.height = from->height;
  slot.loadMode = from->loadMode;
  slot.keptSize = from->keptSize;
  slot.colorKey = from->colorKey;
  auto* copy = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(from->keptSize)));
  if (copy == nullptr) {
    std::memset(&slot, 0, sizeof slot);
    return -1;
  }
  std::memcpy(copy, from->keptImage, static_cast<std::size_t>(from->keptSize));
  // Level 255 means an unchanged copy; any other goes through Whiten, where level 0 halves the
  // colours.
  if (level != 255) Whiten(copy, from->keptSize, level);
  const auto fail = [&] {
    std::free(slot.cellHandles);
    std::free(copy);
    std::memset(&slot, 0, sizeof slot);
    return -1;
  };
  if (IsSheet(*from)) {
    slot.cellHandles = static_cast<int*>(std::malloc(sizeof(int) * static_cast<std::size_t>(slot.cellCount)));
    if (slot.cellHandles == nullptr || MakeCells(slot, copy) != 0) return fail();
    slot.graph = -1;
  } else {
    slot.graph = platform::CreateGraphFromBmp(copy, slot.keptSize);
    if (slot.graph == -1) return fail();
  }
  slot.keptImage = copy;
  // Moves the pointer to the same offset in the new buffer; taking over from->palette itself would
  // leave it in the source's memory, dangling once that slot is freed.
  slot.palette = copy + (from->palette - from->keptImage);
  slot.pixels = copy + (from->pixels - from->keptImage);
  slot.name = CopyName("(Copy)");
  slot.flags = from->flags;
  platform::LogPrintf("copy %d to %d.", source, index);
  return index;
}

int FreeGImage(int slot_number) {
  if (slot_number == -1) {
    int result = 0;
    for (int i = 0; i < kGImageSlotCount; ++i) {
      if (UsedSlot(i) != nullptr) result |= FreeGImage(i);
    }
    return result;
  }
  GImageSlot* slot = UsedSlot(slot_number);
  if (slot == nullptr) return -1;
  DeleteSlotGraphs(*slot);
  std::free(slot->keptImage);
  std::free(slot->cellHandles);
  platform::LogPrintf("delete %s of %d.", slot->name != nullptr ? slot->name : "", slot_number);
  std::free(slot->name);
  std::memset(slot, 0, sizeof(GImageSlot));
  return 0;
}

// Rebuilds the graphs in place, so slot numbers held elsewhere stay valid. A result of 0 says that
// the slot was in use, not that its graphs could be made.
int RestoreGImage(int slot_number) {
  if (slot_number == -1) {
    int result = 0;
    for (int i = 0; i < kGImageSlotCount; ++i) {
      if (UsedSlot(i) != nullptr) result |= RestoreGImage(i);
    }
    return result;
  }
  GImageSlot* slot = UsedSlot(slot_number);
  if (slot == nullptr) return -1;
  // The old graphs go first; after a delete-all they are stale handles,
  // which the library refuses, so nothing of another slot is touched.
  DeleteSlotGraphs(*slot);
  if (IsSheet(*slot)) {
    MakeCells(*slot, slot->keptImage);
  } else if (IsOffScreen(*slot)) {
    slot->graph = platform::CreateEmptyGraph(slot->width, slot->height);
    if (slot->graph != -1) CopyOffScreen(*slot, false);
  } else {
    slot->graph = platform::CreateGraphFromBmp(slot->keptImage, slot->keptSize);
  }
  return 0;
}

// All graphs are deleted before anything is rebuilt, otherwise the deletion would take the new
// ones too. Drawing then goes back to the back buffer and the cursor to its last chosen state.
int RestoreGScreen() {
  platform::DeleteAllGraphs();
  RestoreGImage(-1);
  CreateLargeFont();
  CreateSmallFont();
  platform::SetDrawTarget(platform::kBackBufferTarget);
  return platform::SetCursorShown(g_cursor_shown);
}

// Only flag 1 registers RestoreGScreen as the callback; any other value passes null. Returns the
// flag of the previous call, 0 at first.
int SetGScreenSwitch(int flag) {
  platform::SetWindowModeSwitch(flag, flag == 1 ? RestoreGScreen : nullptr);
  const int previous = g_screen_switch;
  g_screen_switch = flag;
  return previous;
}

int ShowGCursor() {
  g_cursor_shown = 1;
  return platform::SetCursorShown(1);
}

int HideGCursor() {
  g_cursor_shown = 0;
  return platform::SetCursorShown(0);
}

// Sheets are refused: they have no single graph, and their graph field is -1.
int GetGImageSize(int slot_number, int* w, int* h) {
  const GImageSlot* slot = UsedSlot(slot_number);
  if (slot == nullptr || IsSheet(*slot) || w == nullptr || h == nullptr) return -1;
  return platform::GetGraphSize(slot->graph, w, h);
}

// The pointer lies inside the kept file image, so it is valid only until the slot is freed. Rows
// are padded to four bytes and run in the order that GetGImageRowOrder reports.
unsigned char* GetGImageBits(int slot_number) {
  GImageSlot* slot = UsedSlot(slot_number);
  return slot != nullptr && !IsOffScreen(*slot) ? slot->pixels : nullptr;
}

int GetGImageRowOrder(int slot_number) {
  const GImageSlot* slot = UsedSlot(slot_number);
  if (slot == nullptr || IsOffScreen(*slot)) return -1;
  // The kept image is a file image whose headers were checked at load; a
  // negative height stores the rows top-down.
  const unsigned char* height = slot->keptImage + 22;
  // Byte 25 of the file is the top byte of the little-endian height, and its high bit is the sign:
  // the result is 1 for bottom-up rows, 0 for top-down.
  return (height[3] & 0x80) != 0 ? 0 : 1;
}

// A non-null result must be paired with UnlockGImage. The pitch is written only on success and is
// the graph's own row distance, which callers must use to step between rows.
void* LockGImage(int slot_number, int* pitch) {
  const GImageSlot* slot = UsedSlot(slot_number);
  if (slot == nullptr || IsSheet(*slot)) return nullptr;
  void* pixels = nullptr;
  int graph_pitch = 0;
  if (platform::LockGraph(slot->graph, &graph_pitch, &pixels) != 0) return nullptr;
  if (pitch != nullptr) *pitch = graph_pitch;
  return pixels;
}

int UnlockGImage(int slot_number) {
  const GImageSlot* slot = UsedSlot(slot_number);
  if (slot == nullptr || IsSheet(*slot)) return -1;
  return platform::UnlockGraph(slot->graph);
}

int DrawGImage(int x, int y, int slot_number, int turn) {
  const GImageSlot* slot = UsedSlot(slot_number);
  if (slot == nullptr || IsSheet(*slot)) return -1;
  return platform::DrawGraphAt(x, y, slot->graph, TransparentFlag(*slot), turn);
}

int DrawGImageRect(int dx, int dy, int sx, int sy, int w, int h, int slot_number, int turn) {
  const GImageSlot* slot = UsedSlot(slot_number);
  if (slot == nullptr || IsSheet(*slot)) return -1;
  return platform::DrawGraphPart(dx, dy, sx, sy, w, h, slot->graph, TransparentFlag(*slot), turn);
}

// Takes only sheets, the reverse of DrawGImage, and checks cell against cellCount, so a frame
// number of -1 is refused here.
int DrawGDivImage(int cell, int x, int y, int slot_number, int turn) {
  const GImageSlot* slot = UsedSlot(slot_number);
  if (slot == nullptr || !IsSheet(*slot) || cell < 0 || cell >= slot->cellCount) return -1;
  return platform::DrawGraphAt(x, y, slot->cellHandles[cell], TransparentFlag(*slot), turn);
}
