#pragma once
// Text for the pictures and movies: the IPA Gothic face, found through
// fontconfig and rendered with SDL2_ttf without smoothing, so every glyph
// pixel is one palette colour.
#include <memory>
#include <string_view>

#include "tools/mkdata/canvas.h"

namespace mkdata {

class Fonts {
 public:
  // Throws std::runtime_error when no face with Japanese glyphs is found.
  Fonts();
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // utf8 rendered at the given pixel size, cropped to its inked pixels.
  Mask Text(std::string_view utf8, int size);

 private:
  struct Faces;
  std::unique_ptr<Faces> faces_;
};

}  // namespace mkdata
