#pragma once
// Dialog units and pixels: a dialog unit is a quarter of the dialog font's
// average character width across and an eighth of its height down, both
// rounded to the nearest pixel as the original window system rounds them.
#include <SDL_ttf.h>

namespace platform::detail {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool Contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

struct DialogUnits {
  int base_x;  // the average character width, pixels
  int base_y;  // the character height, pixels
};

// The em height in pixels of a font of this many points at 96 pixels per inch.
int PointsToPixels(int points);

// The font's base units: the average width of the 52 Latin letters, halved
// and rounded up from a half (the window system's rule), and the font height.
DialogUnits MeasureDialogUnits(TTF_Font* font);

// A rectangle in dialog units as pixels.
PixelRect ToPixels(const DialogUnits& units, int x, int y, int width, int height);

}  // namespace platform::detail
