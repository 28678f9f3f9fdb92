/*
 * Turns text into cropped one-bit masks. Construction starts SDL_ttf, asks fontconfig for a font
 * file and opens it once as a trial; after that each text size gets its own font, opened on first
 * use and kept until destruction. The shared state is the path and that cache, so the path must be
 * set before a font is opened.
 */
#include "tools/mkdata/fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace mkdata {
namespace {

// The file of the Japanese Gothic face that fontconfig picks for "IPAGothic".
std::string FindGothicFace() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) throw std::runtime_error("fontconfig cannot start");
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("IPAGothic:lang=ja"));
  // Both substitutions must come before the match, which expects a completed pattern.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  std::string path;
  FcChar8* file = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    // The string belongs to the match pattern, so it is copied before that pattern is destroyed.
    path = reinterpret_cast<const char*>(file);
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  if (path.empty()) throw std::runtime_error("fontconfig finds no Gothic face");
  return path;
}

}  // namespace

struct Fonts::Faces {
  std::string path;
  std::map<int, TTF_Font*> by_size;

  TTF_Font* At(int size) {
    auto it = by_size.find(size);
    if (it != by_size.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (font == nullptr) throw std::runtime_error("cannot open " + path + ": " + TTF_GetError());
    // Fontconfig answers with the closest font even when the wanted one is not installed, so one
    // kana and one kanji are probed. A font enters the cache only after passing.
    if (TTF_GlyphIsProvided32(font, U'あ') == 0 || TTF_GlyphIsProvided32(font, U'漢') == 0) {
      TTF_CloseFont(font);
      throw std::runtime_error(path + " has no Japanese glyphs");
    }
    by_size.emplace(size, font);
    return font;
  }
};

Fonts::Fonts() : faces_(std::make_unique<Faces>()) {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
  faces_->path = FindGothicFace();
  // Opens one size right away, so an unusable face fails in the constructor and not at the first
  // text.
  faces_->At(16);
}

Fonts::~Fonts() {
  // The fonts must be closed while SDL_ttf is still running.
  for (auto& [size, font] : faces_->by_size) TTF_CloseFont(font);
  TTF_Quit();
}

Mask Fonts::Text(std::string_view utf8, int size) {
  // SDL_ttf needs a terminated string, which a string_view does not promise.
  const std::string text(utf8);
  SDL_Surface* surface = TTF_RenderUTF8_Solid(faces_->At(size), text.c_str(), SDL_Color{255, 255, 255, 255});
  if (surface == nullptr) throw std::runtime_error("cannot render '" + text + "': " + TTF_GetError());
  // A solid rendering is an 8-bit surface: 0 background, anything else ink.
  int left = surface->w;
  int right = -1;
  int top = surface->h;
  int bottom = -1;
  auto ink = [surface](int x, int y) {
    // Rows may be padded, so they are pitch bytes apart, not w.
    return static_cast<const std::uint8_t*>(surface->pixels)[y * surface->pitch + x] != 0;
  };
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      if (!ink(x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  Mask mask;
  if (right >= left) {
    mask.width = right - left + 1;
    mask.height = bottom - top + 1;
    mask.bits.resize(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height));
    for (int y = 0; y < mask.height; ++y) {
      for (int x = 0; x < mask.width; ++x) {
        mask.bits[static_cast<std::size_t>(y * mask.width + x)] = ink(left + x, top + y) ? 1 : 0;
      }
    }
  }
  SDL_FreeSurface(surface);
  return mask;
}

}  // namespace mkdata
