#pragma once
// The draw brightness that movie frames are drawn with: each colour channel
// of a drawn pixel is multiplied by its value / 255. The caller holds the
// platform lock.

namespace platform::detail {

struct Brightness {
  int r = 255;
  int g = 255;
  int b = 255;
};

// Sets the brightness, each value clamped to 0..255.
void SetMovieBrightness(int r, int g, int b);

Brightness MovieBrightness();

}  // namespace platform::detail
