#pragma once
// The draw brightness and the blend mode. Both apply to every later draw
// into the draw target: graphs, text and shapes alike.

namespace platform {

// Multiplies the colour of what is drawn by red / 255, green / 255 and
// blue / 255, each value clamped to 0..255 (255, 255, 255 at start).
void SetDrawBrightness(int red, int green, int blue);

// Blending off: what is drawn replaces the draw target's pixels (the start).
constexpr int kBlendOff = -1;

// Alpha blending at opacity 0..255 (larger values count as 255): a drawn
// pixel becomes (source x opacity + target x (255 - opacity)) / 255 per
// colour component. kBlendOff, or any negative value, switches it off.
void SetAlphaBlend(int opacity);

}  // namespace platform
