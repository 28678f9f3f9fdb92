#pragma once
// The ground of every stage map. The battle drops each tank at a start slot
// of its stage and lets it fall until it stands, so every stage's ground lies
// a little below each of its start slots: a rolling surface under the lowest
// slots and floating ledges under the slots that sit above others.
#include <cstdint>
#include <vector>

namespace mkdata {

inline constexpr int kStages = 15;

struct MapPoint {
  int x = 0;
  int y = 0;
};

// The stage's eight start slots: side 0 slots 0..3, then side 1 slots 0..3.
const std::vector<MapPoint>& StartSlots(int stage);

// One byte per map pixel, row by row from the top: 1 ground, 0 air.
std::vector<std::uint8_t> GroundOf(int stage);

}  // namespace mkdata
