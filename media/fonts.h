#pragma once
// The media layer's two fonts and their text drawing: white glyphs on a blue
// edge, in the face "MSゴシック" mapped to an installed Japanese font.

extern int SmallFont;  // size 10
extern int LargeFont;  // size 18

// Make the font and keep its handle, replacing a font made before, so the
// layer never holds more than these two.
int CreateSmallFont();
int CreateLargeFont();

// Shift-JIS text with its top-left at (x, y).
void DrawSmallText(int x, int y, const char* text);
void DrawLargeText(int x, int y, const char* text);
