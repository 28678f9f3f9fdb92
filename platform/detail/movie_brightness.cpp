/*
 * Holds one brightness shared by all movies, full until set; a value of 300 is stored as 255, -5
 * as 0.
 */
#include "platform/detail/movie_brightness.h"

#include <algorithm>

namespace platform::detail {
namespace {

Brightness& State() {
  static Brightness brightness;
  return brightness;
}

}  // namespace

void SetMovieBrightness(int r, int g, int b) {
  State() = Brightness{std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255)};
}

Brightness MovieBrightness() { return State(); }

}  // namespace platform::detail
