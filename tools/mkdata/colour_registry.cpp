/*
 * Gives out colours that differ from each other and from the reserved ones, by trying a fixed cube
 * of offsets around the wish. Each result depends on what was taken before, so the same colours
 * come back only for the same calls in the same order.
 */
#include "tools/mkdata/colour_registry.h"

#include <algorithm>
#include <stdexcept>

namespace mkdata {
namespace {

constexpr int kReach = 7;  // steps of (8, 4, 8) searched around a wish

struct Step {
  int r, g, b;
};

// Offsets in steps, nearest first; ties in a fixed order.
const std::vector<Step>& Steps() {
  static const std::vector<Step> kSteps = [] {
    std::vector<Step> steps;
    for (int r = -kReach; r <= kReach; ++r) {
      for (int g = -kReach; g <= kReach; ++g) {
        for (int b = -kReach; b <= kReach; ++b) steps.push_back({r, g, b});
      }
    }
    // Stability keeps the loop order among equal distances, so right after the centre itself comes
    // one step less red.
    std::stable_sort(steps.begin(), steps.end(), [](const Step& x, const Step& y) {
      return x.r * x.r + x.g * x.g + x.b * x.b < y.r * y.r + y.g * y.g + y.b * y.b;
    });
    return steps;
  }();
  return kSteps;
}

}  // namespace

ColourRegistry::ColourRegistry(const std::vector<Rgb>& reserved) : used_(reserved.begin(), reserved.end()) {}

Rgb ColourRegistry::Take(Rgb wish) {
  const Rgb centre = Snap(wish.r, wish.g, wish.b);
  for (const Step& s : Steps()) {
    const int r = centre.r + 8 * s.r;
    const int g = centre.g + 4 * s.g;
    const int b = centre.b + 8 * s.b;
    // Tested as int because the cast below would wrap: red 248 + 8 = 256 would become 0.
    if (r < 0 || r > 248 || g < 0 || g > 252 || b < 0 || b > 248) continue;
    const Rgb c{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
    if (IsNearBlack(c) || used_.count(c) != 0) continue;
    used_.insert(c);
    return c;
  }
  throw std::runtime_error("no free colour near the wish");
}

}  // namespace mkdata
