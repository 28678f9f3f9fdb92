#pragma once
// The table behind the graph handles (guarded by the platform lock).
#include <cstdint>
#include <vector>

#include "platform/detail/pixel_view.h"

namespace platform::detail {

struct Graph {
  int width = 0;
  int height = 0;
  std::vector<std::uint16_t> pixels;  // width x height, rows top-down

  ConstPixelView View() const { return {pixels.data(), width, height, width}; }
};

// The live graph of a handle, or null.
const Graph* FindGraph(int handle);

}  // namespace platform::detail
