#pragma once
// What the draw brightness and the blend mode do to a pixel. Both work on
// the 8-bit colour that an RGB565 component stands for (c x 255 / 31, or
// / 63 for green, rounded down) and store the result back by dropping the
// low bits, the way a colour value becomes a pixel:
//   shaded  = component x brightness / 255
//   blended = (source x opacity + destination x (255 - opacity)) / 255
// both rounded down. Tables hold every product, so a pixel costs a few
// look-ups and no call.
#include <array>
#include <cstdint>

namespace platform::detail {

class Shading {
 public:
  Shading();

  // Brightness per component, each clamped to 0..255.
  void SetBrightness(int red, int green, int blue);
  // Opacity 0..255 (clamped above); negative: no blending.
  void SetOpacity(int opacity);

  bool tinted() const { return tinted_; }
  bool blended() const { return blended_; }

  // The source pixel at the current brightness.
  std::uint16_t Shade(std::uint16_t pixel) const {
    return static_cast<std::uint16_t>(red_[pixel >> 11] | green_[(pixel >> 5) & 63] | blue_[pixel & 31]);
  }

  // A (shaded) source pixel laid over a destination pixel at the current
  // opacity.
  std::uint16_t Blend(std::uint16_t source, std::uint16_t destination) const {
    const unsigned r = (src_red_[source >> 11] + dst_red_[destination >> 11]) / 255;
    const unsigned g = (src_green_[(source >> 5) & 63] + dst_green_[(destination >> 5) & 63]) / 255;
    const unsigned b = (src_blue_[source & 31] + dst_blue_[destination & 31]) / 255;
    return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
  }

  // Both steps, as the current state asks.
  std::uint16_t Apply(std::uint16_t source, std::uint16_t destination) const {
    if (tinted_) source = Shade(source);
    return blended_ ? Blend(source, destination) : source;
  }

 private:
  bool tinted_ = false;
  bool blended_ = false;
  // Shaded components, already in their place in the pixel.
  std::array<std::uint16_t, 32> red_{};
  std::array<std::uint16_t, 64> green_{};
  std::array<std::uint16_t, 32> blue_{};
  // 8-bit component times the source's or the destination's share.
  std::array<std::uint16_t, 32> src_red_{}, dst_red_{};
  std::array<std::uint16_t, 64> src_green_{}, dst_green_{};
  std::array<std::uint16_t, 32> src_blue_{}, dst_blue_{};
};

// The draw state that every draw into the draw target uses (guarded by the
// platform lock).
Shading& CurrentShading();

}  // namespace platform::detail
