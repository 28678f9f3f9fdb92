/*
 * Turns the points under a stamp's non-zero pixels into air in the terrain, its fog copy and the
 * radar. Each of these is held as kept one-byte pixels and as a graph in screen depth, and one
 * pass over the stamp writes both so that they keep the same shape. Without the stamp or the
 * terrain nothing changes, while the other two join in where they can. The graphs are locked
 * before the pass and unlocked after it.
 */
#include "game/battle/battle_resources.h"
#include "game/battle/battle_state.h"
#include "game/battle/explosions.h"
#include "game/battle/kept_picture.h"
#include "media/image_slots.h"
#include "platform/graph.h"

namespace {

constexpr unsigned char kTerrainAir = 0;
constexpr unsigned char kRadarAir = 1;  // the radar palette's air colour
constexpr int kRadarBlock = 10;         // map pixels per radar pixel on each axis

// A single image's graph locked for direct access: rows top-down, bytes
// pixel bytes per pixel.
struct LockedGraph {
  unsigned char* pixels = nullptr;
  int pitch = 0;
  int width = 0;
  int height = 0;
  int bytes = 0;

  bool Inside(int x, int y) const { return pixels != nullptr && x >= 0 && x < width && y >= 0 && y < height; }
  unsigned char* Pixel(int x, int y) const { return pixels + y * pitch + x * bytes; }
};

// pixels stays null when the size query fails or the lock yields null; Inside then rejects every
// point and UnlockSlotGraph does nothing.
LockedGraph LockSlotGraph(int slot, int bytes) {
  LockedGraph graph;
  if (GetGImageSize(slot, &graph.width, &graph.height) != 0) return graph;
  graph.pixels = static_cast<unsigned char*>(LockGImage(slot, &graph.pitch));
  graph.bytes = bytes;
  return graph;
}

// Each byte of the pixel from the same byte of source, or 0 without one.
void FillPixel(unsigned char* pixel, int bytes, const unsigned char* source) {
  for (int b = 0; b < bytes; ++b) pixel[b] = source != nullptr ? source[b] : 0;
}

void UnlockSlotGraph(int slot, const LockedGraph& graph) {
  if (graph.pixels != nullptr) UnlockGImage(slot);
}

}  // namespace

void CutCrater(int stamp, int x, int y) {
  KeptPicture mask{};
  KeptPicture terrain{};
  if (!GetKeptPicture(stamp, &mask) || !GetKeptPicture(TerrainImage, &terrain)) return;
  const int bytes = platform::GetScreenColorDepth() / 8;
  const LockedGraph terrain_graph = LockSlotGraph(TerrainImage, bytes);
  // Nothing else is locked yet, so this return leaves no lock behind.
  if (terrain_graph.pixels == nullptr) return;
  KeptPicture fog{};
  const bool fog_kept = FogTerrainImage != -1 && GetKeptPicture(FogTerrainImage, &fog);
  const LockedGraph fog_graph = FogTerrainImage != -1 ? LockSlotGraph(FogTerrainImage, bytes) : LockedGraph{};
  KeptPicture radar{};
  const bool radar_kept = GetKeptPicture(RadarImage, &radar);
  const LockedGraph radar_graph = LockSlotGraph(RadarImage, bytes);

  // The radar's corner pixel supplies the air colour, already in the graph's own depth.
  const unsigned char* radar_air = radar_graph.Inside(0, 0) ? radar_graph.Pixel(0, 0) : nullptr;
  // A stamp 41 wide at x 100 starts at 80 and covers 80 to 120.
  const int left = x - mask.width / 2;
  const int top = y - mask.height / 2;
  for (int r = 0; r < mask.height; ++r) {
    const int my = top + r;
    if (my < 0 || my >= MapHeight) continue;
    const unsigned char* cut = KeptPixel(mask, 0, r);
    const int ry = my / kRadarBlock;
    for (int c = 0; c < mask.width; ++c) {
      const int mx = left + c;
      // The range test must precede the division below: -5 / 10 truncates to 0 and would clear
      // radar column 0.
      if (cut[c] == 0 || mx < 0 || mx >= MapWidth) continue;
      const int rx = mx / kRadarBlock;
      if (fog_graph.Inside(mx, my)) FillPixel(fog_graph.Pixel(mx, my), bytes, nullptr);
      if (terrain_graph.Inside(mx, my)) FillPixel(terrain_graph.Pixel(mx, my), bytes, nullptr);
      // One cut point clears its whole radar pixel: map x 57 blanks radar column 5.
      if (radar_air != nullptr && radar_graph.Inside(rx, ry)) FillPixel(radar_graph.Pixel(rx, ry), bytes, radar_air);
      if (InsidePicture(terrain, mx, my)) *KeptPixel(terrain, mx, my) = kTerrainAir;
      if (fog_kept && InsidePicture(fog, mx, my)) *KeptPixel(fog, mx, my) = kTerrainAir;
      if (radar_kept && InsidePicture(radar, rx, ry)) *KeptPixel(radar, rx, ry) = kRadarAir;
    }
  }
  UnlockSlotGraph(FogTerrainImage, fog_graph);
  UnlockSlotGraph(TerrainImage, terrain_graph);
  UnlockSlotGraph(RadarImage, radar_graph);
}
