#pragma once
// Fonts and text. Text is Shift-JIS (code page 932).

namespace platform {

// At most this many fonts live at once.
constexpr int kMaxFonts = 20;

// Edge types: plain glyphs, or glyphs inside a one-pixel outline drawn in
// a second colour.
constexpr int kFontPlain = 0;
constexpr int kFontEdged = 1;

// Makes a font from a Windows face name (Shift-JIS, such as "MSゴシック"),
// a size (the em height in pixels), a thickness (0..9; 6 and above draw
// bold) and an edge type. The face is mapped to the installed font that
// matches it best among those that cover Japanese. Returns the font's
// handle, or -1 with a log line (no such font, a bad size or type, all
// fonts in use).
int CreateFontFromFace(const char* sjis_face, int size, int thickness, int edge_type);

// Releases a font. Returns 0, or -1 for a handle that is not a live font.
int ReleaseFont(int handle);

// Draws Shift-JIS text in the colour value color with the top-left of its
// first character cell at (x, y), each next cell one advance further right.
// An edged font surrounds the glyphs with a one-pixel outline (diagonal
// neighbours included) in edge_color and sets them one pixel right and
// down so the outline starts at (x, y); an outline never covers a glyph.
// Bytes that form no character are skipped. The draw brightness and the
// blend mode apply. Returns 0, or -1 for a handle that is not a live font.
int DrawStringToHandle(int x, int y, const char* sjis_text, int color, int font, int edge_color);

}  // namespace platform
