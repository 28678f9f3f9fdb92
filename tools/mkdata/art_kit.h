#pragma once
// Small painting helpers shared by the picture painters: text fitted into a
// box, button faces in their four looks, digit tiles, arrows and stars.
#include <string_view>

#include "tools/mkdata/canvas.h"
#include "tools/mkdata/fonts.h"
#include "tools/mkdata/rgb.h"
#include "tools/mkdata/studio.h"

namespace mkdata {

// Draws text centred in the box (x, y, w, h) at the largest size up to
// max_size that fits; with an outline index, over a one-pixel outline.
void FitText(Canvas& c, Fonts& fonts, std::string_view text, int x, int y, int w, int h, int max_size,
             std::uint8_t ink);
void FitTextOutlined(Canvas& c, Fonts& fonts, std::string_view text, int x, int y, int w, int h, int max_size,
                     std::uint8_t ink, std::uint8_t outline);

// The looks of an image button: normal, under the mouse, pressed, disabled
// (greyed), selected (a radio button that is on).
enum class Look { kNormal, kHover, kPressed, kDisabled, kSelected };

// A button face filling the canvas: a rounded plate in the identity colour
// (index face) with a rim, shaded by its look, and the label in the middle.
void PaintButton(Sheet& sheet, Canvas& c, std::string_view label, Rgb base, Look look);

// A digit or sign on a rounded tile in the identity colour near tile.
void PaintGlyphTile(Sheet& sheet, Canvas& c, std::string_view glyph, Rgb tile);

// A small tank seen from the side, facing left, filling the box (x, y, w, h):
// hull and turret in body, tracks and outline in the shared colours.
void FillTankIcon(Sheet& sheet, Canvas& c, int x, int y, int w, int h, std::uint8_t body);

// A menu page: the identity colour near base over the whole page, a header
// band holding the title, and a light frame.
void PaintPage(Sheet& sheet, Canvas& c, Rgb base, std::string_view title);

// A five-pointed star.
void FillStar(Canvas& c, double cx, double cy, double outer, double inner, double turn_degrees, std::uint8_t colour);

// An arrow whose tip is at tip, pointing toward angle (degrees, 0 right,
// 90 down), length pixels long.
void FillArrow(Canvas& c, Point tip, double angle_degrees, double length, double width, std::uint8_t colour);

// p turned by degrees (clockwise on screen) about centre.
Point Turn(Point p, Point centre, double degrees);

}  // namespace mkdata
