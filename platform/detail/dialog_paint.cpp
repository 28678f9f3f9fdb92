/*
 * Paints a dialog in software into its own RGB565 buffer. PaintDialog fills the background, then
 * paints the controls in list order, so a later one covers an earlier one where they overlap.
 * Boxes and solid edges go through Fill to FillPixels; text goes through SjisCodePoints and the
 * glyph cache to DrawLine, which clips each glyph to the view it is given. Pictures and the dotted
 * focus mark write their pixels directly.
 */
#include "platform/detail/dialog_paint.h"

#include <algorithm>
#include <string>

#include "platform/color.h"
#include "platform/detail/blit.h"
#include "platform/detail/code_points.h"
#include "platform/detail/text_wrap.h"

namespace platform::detail {
namespace {

constexpr std::uint16_t kFace = ColorTo565(0xD4D0C8);
constexpr std::uint16_t kHighlight = ColorTo565(0xFFFFFF);
constexpr std::uint16_t kShadow = ColorTo565(0x808080);
constexpr std::uint16_t kDarkShadow = ColorTo565(0x404040);
constexpr std::uint16_t kBlack = ColorTo565(0x000000);
// The focus mark's distance from a button's edge.
constexpr int kFocusInset = 4;

const Shading& Plain() {
  static const Shading shading;
  return shading;
}

PixelRect Inset(const PixelRect& rect, int by) {
  // A rectangle too small for the inset ends up empty, not negative: width 6 inset by 4 gives 0,
  // not -2.
  return PixelRect{rect.x + by, rect.y + by, std::max(rect.width - 2 * by, 0), std::max(rect.height - 2 * by, 0)};
}

PixelView Part(PixelView target, const PixelRect& rect) {
  return target.Subregion(rect.x, rect.y, rect.width, rect.height);
}

void Fill(PixelView target, const PixelRect& rect, std::uint16_t pixel) {
  FillPixels(Part(target, rect), pixel, Plain());
}

// The top and left edges in one pixel, the bottom and right ones in another.
void Bevel(PixelView target, const PixelRect& rect, std::uint16_t top_left, std::uint16_t bottom_right) {
  // For an empty rectangle the right and bottom edges would land one pixel before its origin.
  if (rect.width <= 0 || rect.height <= 0) return;
  Fill(target, {rect.x, rect.y, rect.width, 1}, top_left);
  Fill(target, {rect.x, rect.y, 1, rect.height}, top_left);
  // Drawn after the top and left edges, so the shared top-right and bottom-left corners take the
  // bottom_right pixel.
  Fill(target, {rect.x, rect.y + rect.height - 1, rect.width, 1}, bottom_right);
  Fill(target, {rect.x + rect.width - 1, rect.y, 1, rect.height}, bottom_right);
}

void Frame(PixelView target, const PixelRect& rect, std::uint16_t pixel) { Bevel(target, rect, pixel, pixel); }

// Every other pixel along the rectangle's edges, as on a checkerboard.
void DottedFrame(PixelView target, const PixelRect& rect, std::uint16_t pixel) {
  const PixelView view = Part(target, rect);
  if (view.Empty()) return;
  const int bottom = view.height - 1;
  const int right = view.width - 1;
  for (int x = 0; x < view.width; ++x) {
    if (x % 2 == 0) view.Row(0)[x] = pixel;
    // Adding bottom, and right below, keeps all four edges on one checkerboard. In a view 4 wide,
    // right is 3, so the right edge marks rows 1 and 3, and its top corner stays blank just as the
    // top row leaves it.
    if ((x + bottom) % 2 == 0) view.Row(bottom)[x] = pixel;
  }
  for (int y = 0; y < view.height; ++y) {
    if (y % 2 == 0) view.Row(y)[0] = pixel;
    if ((y + right) % 2 == 0) view.Row(y)[right] = pixel;
  }
}

int TextWidth(Dialog& dialog, const std::u32string& text) {
  int width = 0;
  for (const char32_t code : text) width += dialog.glyphs->Get(code).advance;
  return width;
}

// One line with its first character cell's top-left at (x, y) of target.
void DrawLine(Dialog& dialog, PixelView target, int x, int y, const std::u32string& text) {
  for (const char32_t code : text) {
    const Glyph& glyph = dialog.glyphs->Get(code);
    const auto region = ClipBlit(target, x, y, glyph.Mask(), 0, 0, glyph.width, glyph.height, false);
    // Body and edge are both black, so every covered pixel comes out solid.
    if (region) BlitMask(*region, kBlack, kBlack, Plain());
    // The position moves on even when the glyph was clipped away, so a line that starts left of
    // the view still shows its later characters in the right place.
    x += glyph.advance;
    if (x >= target.width) break;
  }
}

void PaintButton(Dialog& dialog, PixelView target, const DialogControl& button, bool focused) {
  PixelRect rect = button.rect;
  Fill(target, rect, kFace);
  // The black frame takes the outermost ring of pixels, and the bevel moves in by one to make room
  // for it.
  if (focused) {
    Frame(target, rect, kBlack);
    rect = Inset(rect, 1);
  }
  if (button.pressed) {
    Frame(target, rect, kShadow);
  } else {
    Bevel(target, rect, kHighlight, kDarkShadow);
    Bevel(target, Inset(rect, 1), kFace, kShadow);
  }
  const std::u32string text = SjisCodePoints(button.sjis_text.c_str());
  const int shift = button.pressed ? 1 : 0;
  // Measured from button.rect and not from the inset rect, so the text does not jump when the
  // focus comes or goes.
  const PixelRect inside = Inset(button.rect, 2);
  // Text 40 wide in 71 pixels starts at 15. Text wider than the button gets a negative start and
  // is cut at both ends.
  DrawLine(dialog, Part(target, inside), (inside.width - TextWidth(dialog, text)) / 2 + shift,
           (inside.height - TTF_FontHeight(dialog.font)) / 2 + shift, text);
  if (focused) DottedFrame(target, Inset(button.rect, kFocusInset), kBlack);
}

void PaintGroupBox(Dialog& dialog, PixelView target, const DialogControl& group) {
  const PixelRect& rect = group.rect;
  const int text_height = TTF_FontHeight(dialog.font);
  // The top edge runs through the middle of the label's line. The frame is one pixel short each
  // way to leave room for the highlight, which is shifted by one: with y = 10, height 50 and text
  // height 14 it covers rows 17 to 58, and the highlight ends on row 59, the last of the
  // rectangle.
  const PixelRect frame{rect.x, rect.y + text_height / 2, rect.width - 1, rect.height - text_height / 2 - 1};
  Frame(target, {frame.x + 1, frame.y + 1, frame.width, frame.height}, kHighlight);
  // The shadow goes second, so it stays whole where the two frames cross.
  Frame(target, frame, kShadow);
  const std::u32string text = SjisCodePoints(group.sjis_text.c_str());
  // Starts one average character width in and is narrowed to keep the same gap at the right; a
  // longer label is cut.
  const PixelRect label{rect.x + dialog.units.base_x, rect.y,
                        std::min(TextWidth(dialog, text), rect.width - 2 * dialog.units.base_x), text_height};
  // Wipes out the frame lines behind the label, so this must come after both frames.
  Fill(target, label, kFace);
  DrawLine(dialog, Part(target, label), 0, 0, text);
}

void PaintText(Dialog& dialog, PixelView target, const DialogControl& text) {
  Fill(target, text.rect, kFace);
  const PixelView inside = Part(target, text.rect);
  const int line_height = TTF_FontHeight(dialog.font);
  // Wrapping measures with the same advances that DrawLine steps by, so a line breaks where its
  // drawn width would pass the box.
  const auto advance = [&dialog](char32_t code) { return dialog.glyphs->Get(code).advance; };
  int y = 0;
  for (const std::u32string& line : WrapText(SjisCodePoints(text.sjis_text.c_str()), text.rect.width, advance)) {
    // Only lines that start below the box are dropped; one that fits in part is clipped by
    // DrawLine.
    if (y >= inside.height) break;
    DrawLine(dialog, inside, 0, y, line);
    y += line_height;
  }
}

// Opaque pixels (alpha from one half up) at their own size.
void PaintPicture(PixelView target, const DialogControl& picture) {
  const DialogPicture& image = *picture.picture;
  const View<const std::uint32_t> source{image.argb, image.width, image.height, image.width};
  const auto region = ClipBlit(target, picture.rect.x, picture.rect.y, source, 0, 0, image.width, image.height, false);
  if (!region) return;
  for (int y = 0; y < region->dst.height; ++y) {
    const std::uint32_t* src = region->src.Row(y);
    std::uint16_t* dst = region->dst.Row(y);
    for (int x = 0; x < region->dst.width; ++x) {
      if (src[x] >> 24 >= 0x80) dst[x] = ColorTo565(static_cast<int>(src[x] & 0xFFFFFFu));
    }
  }
}

}  // namespace

void PaintDialog(Dialog& dialog) {
  const PixelView target{dialog.pixels.data(), dialog.width, dialog.height, dialog.width};
  FillPixels(target, kFace, Plain());
  for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
    const DialogControl& control = dialog.controls[i];
    switch (control.kind) {
      case DialogItemKind::kPushButton:
        // A focus of -1 matches no index, so no button is then drawn as focused.
        PaintButton(dialog, target, control, static_cast<int>(i) == dialog.focus);
        break;
      case DialogItemKind::kGroupBox:
        PaintGroupBox(dialog, target, control);
        break;
      case DialogItemKind::kText:
        PaintText(dialog, target, control);
        break;
      case DialogItemKind::kPicture:
        PaintPicture(target, control);
        break;
    }
  }
  dialog.dirty = false;
}

}  // namespace platform::detail
