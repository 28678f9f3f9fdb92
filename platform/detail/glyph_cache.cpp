/*
 * Renders a character the first time it is asked for and keeps the result as a mask of none, edge
 * and body values. Edged caches get the outline in a second pass over the finished body.
 */
#include "platform/detail/glyph_cache.h"

#include <algorithm>

namespace platform::detail {

const Glyph& GlyphCache::Get(char32_t code) {
  auto found = glyphs_.find(code);
  // Failed renderings are kept too, so they are not tried again. The returned reference survives
  // later insertions, since unordered_map does not move its elements when it grows.
  if (found == glyphs_.end()) found = glyphs_.emplace(code, Render(code)).first;
  return found->second;
}

Glyph GlyphCache::Render(char32_t code) const {
  Glyph glyph;
  int min_x = 0, max_x = 0, min_y = 0, max_y = 0;
  if (TTF_GlyphMetrics32(font_, code, &min_x, &max_x, &min_y, &max_y, &glyph.advance) != 0) glyph.advance = 0;
  // Solid rendering: one palette index per pixel, 0 where the glyph is not.
  SDL_Surface* surface = TTF_RenderGlyph32_Solid(font_, code, SDL_Color{255, 255, 255, 255});
  // Without a surface the mask stays empty, but the advance still moves the pen.
  if (surface == nullptr) return glyph;
  const int border = edged_ ? 1 : 0;
  // A 10 x 12 surface gives a 12 x 14 mask when edged, with the body starting at (1, 1).
  glyph.width = surface->w + 2 * border;
  glyph.height = surface->h + 2 * border;
  glyph.mask.assign(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height), kGlyphNone);
  if (SDL_LockSurface(surface) == 0) {
    for (int y = 0; y < surface->h; ++y) {
      const auto* src = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
      std::uint8_t* dst = glyph.mask.data() + static_cast<std::size_t>(y + border) * glyph.width + border;
      for (int x = 0; x < surface->w; ++x) {
        if (src[x] != 0) dst[x] = kGlyphBody;
      }
    }
    SDL_UnlockSurface(surface);
  }
  SDL_FreeSurface(surface);
  if (!edged_) return glyph;
  // The outline: every empty pixel next to the body, diagonals included.
  // The border keeps the body one pixel away from the mask's sides.
  for (int y = 0; y < glyph.height; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      std::uint8_t& m = glyph.mask[static_cast<std::size_t>(y) * glyph.width + x];
      if (m != kGlyphNone) continue;
      // Only body pixels count as neighbours, so edges set earlier in this pass do not spread the
      // outline further.
      for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, glyph.height - 1) && m == kGlyphNone; ++ny) {
        for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, glyph.width - 1); ++nx) {
          if (glyph.mask[static_cast<std::size_t>(ny) * glyph.width + nx] == kGlyphBody) {
            m = kGlyphEdge;
            break;
          }
        }
      }
    }
  }
  return glyph;
}

}  // namespace platform::detail
