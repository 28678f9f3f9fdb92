#pragma once
// The program's bitmap resources.
#include <cstdint>

namespace resources {

constexpr int kStartDialogPicture = 104;  // the picture beside the start-up dialog's buttons

struct BitmapImage {
  int id;
  const std::uint32_t* argb;  // width x height opaque pixels 0xFFRRGGBB, rows top-down
  int width;
  int height;
};

// The bitmap resource id, or null when there is none.
const BitmapImage* FindBitmapResource(int id);

}  // namespace resources
