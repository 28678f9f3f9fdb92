/*
 * Opens fonts matched to a face name and draws Shift-JIS text with them. Creation finds the font
 * file, starts SDL_ttf on first need and stores the opened font with its glyph cache in a table,
 * whose handle the caller keeps. Drawing turns the text into code points, places their glyphs
 * along a pen, merges them into one mask and blits that in two colours under the current shading.
 * The platform lock guards the table, the glyph caches and the renderer flag.
 */
#include "platform/font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/color.h"
#include "platform/detail/blit.h"
#include "platform/detail/code_points.h"
#include "platform/detail/draw_target.h"
#include "platform/detail/font_match.h"
#include "platform/detail/fonts.h"
#include "platform/detail/glyph_cache.h"
#include "platform/detail/handle_table.h"
#include "platform/detail/lock.h"
#include "platform/detail/shading.h"
#include "platform/log.h"
#include "platform/sjis_text.h"

namespace platform {
namespace detail {
namespace {

constexpr int kMaxFontSize = 256;
constexpr int kBoldThickness = 6;

struct TtfCloser {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

// The glyph cache is built from the raw pointer that ttf owns. Members are destroyed in reverse
// order, so the cache goes before the font is closed; keep ttf first.
struct Font {
  std::unique_ptr<TTF_Font, TtfCloser> ttf;
  GlyphCache glyphs;
};

HandleTable<Font>& Fonts() {
  static auto* table = new HandleTable<Font>(kFontHandleTag, kMaxFonts);
  return *table;
}

bool g_renderer_started = false;

// A failed start leaves the flag false, so the next font creation tries again.
bool StartRenderer() {
  if (g_renderer_started) return true;
  if (TTF_Init() != 0) {
    LogPrintf("font: %s", TTF_GetError());
    return false;
  }
  g_renderer_started = true;
  return true;
}

}  // namespace

void CloseFonts() {
  PlatformGuard guard(PlatformLock());
  // Fonts must be closed while SDL_ttf is still up, so the table is emptied before TTF_Quit.
  // Clearing the flag lets a later creation start the renderer again.
  Fonts().Clear();
  if (g_renderer_started) TTF_Quit();
  g_renderer_started = false;
  CloseFontMatching();
}

}  // namespace detail

int CreateFontFromFace(const char* sjis_face, int size, int thickness, int edge_type) {
  const std::string face = SjisToUtf8(sjis_face);
  if (size <= 0 || size > detail::kMaxFontSize || (edge_type != kFontPlain && edge_type != kFontEdged)) {
    LogPrintf("font: bad size %d or edge type %d for %s", size, edge_type, face.c_str());
    return -1;
  }
  const detail::FontFile file = detail::FindJapaneseFont(face);
  if (file.path.empty()) {
    LogPrintf("font: no Japanese font for %s", face.c_str());
    return -1;
  }
  detail::PlatformGuard guard(detail::PlatformLock());
  // Checked before the file is opened and under the same lock as the insertion, so no other thread
  // can take the last place in between.
  if (static_cast<int>(detail::Fonts().Count()) >= kMaxFonts) {
    LogPrintf("font: all %d fonts are in use", kMaxFonts);
    return -1;
  }
  if (!detail::StartRenderer()) return -1;
  TTF_Font* ttf = TTF_OpenFontIndex(file.path.c_str(), size, file.index);
  if (ttf == nullptr) {
    LogPrintf("font: cannot open %s: %s", file.path.c_str(), TTF_GetError());
    return -1;
  }
  TTF_SetFontHinting(ttf, TTF_HINTING_MONO);
  if (thickness >= detail::kBoldThickness) TTF_SetFontStyle(ttf, TTF_STYLE_BOLD);
  return detail::Fonts().Insert(std::make_unique<detail::Font>(detail::Font{
      std::unique_ptr<TTF_Font, detail::TtfCloser>(ttf), detail::GlyphCache(ttf, edge_type == kFontEdged)}));
}

int ReleaseFont(int handle) {
  detail::PlatformGuard guard(detail::PlatformLock());
  return detail::Fonts().Erase(handle) ? 0 : -1;
}

int DrawStringToHandle(int x, int y, const char* sjis_text, int color, int font, int edge_color) {
  const std::u32string text = detail::SjisCodePoints(sjis_text);
  detail::PlatformGuard guard(detail::PlatformLock());
  detail::Font* found = detail::Fonts().Find(font);
  if (found == nullptr) return -1;
  const detail::PixelView target = detail::DrawTarget();
  // The glyphs that reach the screen's columns, at their pen positions.
  struct Placed {
    const detail::Glyph* glyph;
    long long x;
  };
  std::vector<Placed> placed;
  long long pen = x;
  for (const char32_t code : text) {
    if (pen >= target.width) break;
    const detail::Glyph& glyph = found->glyphs.Get(code);
    // A glyph wholly left of column 0 is dropped but still moves the pen. With a width of 16, a
    // pen at -10 keeps the glyph (6 columns show) and a pen at -16 drops it.
    if (pen + glyph.width > 0 && glyph.width > 0) placed.push_back({&glyph, pen});
    pen += glyph.advance;
  }
  if (placed.empty()) return 0;
  // One mask for the whole text, so that an outline never covers a
  // neighbouring glyph and no pixel is blended twice.
  const long long left = placed.front().x;
  long long right = left;
  int height = 0;
  for (const Placed& p : placed) {
    right = std::max(right, p.x + p.glyph->width);
    height = std::max(height, p.glyph->height);
  }
  // Two 16-pixel glyphs at 10 and 26 give left 10, right 42 and a mask 32 wide, with the second
  // glyph at offset 16.
  const int width = static_cast<int>(right - left);
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  for (const Placed& p : placed) {
    const detail::View<const std::uint8_t> glyph = p.glyph->Mask();
    const int offset = static_cast<int>(p.x - left);
    for (int row = 0; row < glyph.height; ++row) {
      const std::uint8_t* src = glyph.Row(row);
      std::uint8_t* dst = mask.data() + static_cast<std::size_t>(row) * width + offset;
      // Where neighbouring glyphs overlap, the larger mask value wins, whichever glyph comes
      // first.
      for (int column = 0; column < glyph.width; ++column) dst[column] = std::max(dst[column], src[column]);
    }
  }
  const auto region = detail::ClipBlit(target, static_cast<int>(left), y,
                                       detail::View<const std::uint8_t>{mask.data(), width, height, width}, 0, 0,
                                       width, height, false);
  if (region) detail::BlitMask(*region, ColorTo565(color), ColorTo565(edge_color), detail::CurrentShading());
  return 0;
}

}  // namespace platform
