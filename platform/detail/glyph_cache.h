#pragma once
// Rendered glyphs of one font, made on first use and kept, since text is
// drawn one character per call, frame after frame.
#include <SDL_ttf.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/detail/pixel_view.h"

namespace platform::detail {

// Coverage values of a glyph mask, in the order in which they cover each
// other.
constexpr std::uint8_t kGlyphNone = 0;
constexpr std::uint8_t kGlyphEdge = 1;
constexpr std::uint8_t kGlyphBody = 2;

struct Glyph {
  int width = 0;   // of the mask, outline included
  int height = 0;
  int advance = 0;                 // pen movement to the next character
  std::vector<std::uint8_t> mask;  // width x height coverage values, rows top-down

  View<const std::uint8_t> Mask() const { return {mask.data(), width, height, width}; }
};

class GlyphCache {
 public:
  // font stays owned by the caller and must outlive the cache. An edged
  // cache surrounds every glyph with a one-pixel outline (the eight
  // neighbours of its pixels), which shifts the glyph one pixel right and
  // down inside its mask.
  GlyphCache(TTF_Font* font, bool edged) : font_(font), edged_(edged) {}

  const Glyph& Get(char32_t code);

 private:
  Glyph Render(char32_t code) const;

  TTF_Font* font_;
  bool edged_;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace platform::detail
