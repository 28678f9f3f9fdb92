#pragma once
// The program's icon resources.
#include <cstdint>

namespace resources {

constexpr int kGameIcon = 101;  // the window's and the start-up dialog's icon

struct IconImage {
  int id;
  const std::uint32_t* argb;  // width x height pixels 0xAARRGGBB, rows top-down
  int width;
  int height;
};

// The icon resource id, or null when there is none.
const IconImage* FindIconResource(int id);

}  // namespace resources
