/*
 * Paints a frame from its number alone and keeps nothing between calls. Rings, tank and title go
 * over the background in that order.
 */
#include "tools/mkdata/art_story_movie.h"

#include <algorithm>
#include <cmath>

#include "tools/mkdata/art_kit.h"
#include "tools/mkdata/cast.h"

namespace mkdata {

void PaintStoryMovie(Canvas& c, Fonts& fonts, int frame) {
  c.Fill(c.Index({24, 32, 72}));
  const Point centre{c.width() / 2.0, c.height() / 2.0 + 20};
  // Reaches 50 at frame 15 and 100 at frame 30, then holds, so the last ten frames show the final
  // colours.
  const int percent = std::min(100, frame * 100 / 30);
  for (int k = 0; k < 4; ++k) {
    // The radii are 40 apart and wrap at 160: frame 10 gives 40, 80, 120 and 0.
    const double r = std::fmod(frame * 4.0 + k * 40, 160);
    c.FillRing(centre.x, centre.y, r, r + 6, c.Index(Blend({120, 176, 232}, {248, 220, 96}, percent)));
  }
  const std::uint8_t body = c.Index(Blend(TankColour(0, false), TankColour(0, true), percent));
  c.FillEllipse(centre.x + 6, centre.y - 18, 26, 19, body);
  c.FillPolygon({{centre.x - 60, centre.y + 24}, {centre.x - 50, centre.y}, {centre.x + 50, centre.y},
                 {centre.x + 60, centre.y + 24}},
                body);
  const Mask title = fonts.Text("変身！", 28);
  c.StampOutlined(title, (c.width() - title.width) / 2, 20, c.Index({248, 252, 248}), c.Index({40, 40, 64}));
}

}  // namespace mkdata
