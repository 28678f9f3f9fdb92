#pragma once
// What the draw brightness and the blend mode do to a pixel, component by
// component (red and blue 0..31, green 0..63), each result rounded to the
// nearest step of its component:
//   shaded  = component x brightness / 255
//   blended = (source x opacity + destination x (255 - opacity)) / 255
// No step leaves 16 bits, so the same arithmetic runs on one pixel
// (T = unsigned) or on a vector of 16-bit pixels (T = a GCC/Clang vector
// type), and both give the same pixels.
#include <cstdint>

namespace platform::detail {

class Shading {
 public:
  // Brightness per component, each clamped to 0..255.
  void SetBrightness(int red, int green, int blue);
  // Opacity 0..255 (clamped above); negative: no blending.
  void SetOpacity(int opacity);

  bool tinted() const { return tinted_; }
  bool blended() const { return blended_; }

  // The source pixels at the current brightness.
  template <class T>
  T Shade(T pixel) const {
    return Pack(Scale(Red(pixel), Splat<T>(red_)), Scale(Green(pixel), Splat<T>(green_)),
                Scale(Blue(pixel), Splat<T>(blue_)));
  }

  // (Shaded) source pixels laid over destination pixels at the current
  // opacity.
  template <class T>
  T Blend(T source, T destination) const {
    const T a = Splat<T>(opacity_);
    const T rest = Splat<T>(static_cast<std::uint16_t>(255 - opacity_));
    return Pack((Red(source) * a + Red(destination) * rest + 127) / 255,
                (Green(source) * a + Green(destination) * rest + 127) / 255,
                (Blue(source) * a + Blue(destination) * rest + 127) / 255);
  }

  // One pixel through both steps, as the current state asks.
  std::uint16_t Apply(std::uint16_t source, std::uint16_t destination) const {
    unsigned pixel = source;
    if (tinted_) pixel = Shade(pixel);
    if (blended_) pixel = Blend(pixel, unsigned{destination});
    return static_cast<std::uint16_t>(pixel);
  }

 private:
  template <class T>
  static T Splat(std::uint16_t value) {
    return T{} + value;
  }
  template <class T>
  static T Red(T pixel) {
    return pixel >> 11;
  }
  template <class T>
  static T Green(T pixel) {
    return (pixel >> 5) & 63;
  }
  template <class T>
  static T Blue(T pixel) {
    return pixel & 31;
  }
  // component x factor / 255, rounded to the nearest.
  template <class T>
  static T Scale(T component, T factor) {
    return (component * factor + 127) / 255;
  }
  template <class T>
  static T Pack(T r, T g, T b) {
    return (r << 11) | (g << 5) | b;
  }

  bool tinted_ = false;
  bool blended_ = false;
  std::uint16_t red_ = 255;
  std::uint16_t green_ = 255;
  std::uint16_t blue_ = 255;
  std::uint16_t opacity_ = 255;
};

// The draw state that every draw into the draw target uses (guarded by the
// platform lock).
Shading& CurrentShading();

}  // namespace platform::detail
