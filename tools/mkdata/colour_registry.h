#pragma once
// Hands out the identity colours of the pictures: the dominant colour of each
// cell (and of each single picture) is one that no other cell of any member
// has, so a test can read back a pixel and tell which member and cell was
// drawn there. Shared colours (labels, outlines) are reserved up front.
#include <set>
#include <vector>

#include "tools/mkdata/rgb.h"

namespace mkdata {

class ColourRegistry {
 public:
  explicit ColourRegistry(const std::vector<Rgb>& reserved);

  // The free RGB565-exact colour nearest to wish (never near black), now taken.
  // Throws std::runtime_error when every colour near the wish is taken.
  Rgb Take(Rgb wish);

 private:
  std::set<Rgb> used_;
};

}  // namespace mkdata
