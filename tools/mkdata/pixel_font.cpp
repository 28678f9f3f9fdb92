/*
 * Turns digit patterns drawn as text rows into one-byte-per-pixel masks. Both public functions
 * pick a pattern by character and pass it through FromRows; TinyText also copies the glyphs side
 * by side into one wider mask. Characters without a pattern throw std::invalid_argument.
 */
#include "tools/mkdata/pixel_font.h"

#include <stdexcept>

namespace mkdata {
namespace {

constexpr const char* kTiny[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"}, {"###", "..#", "###", "#..", "###"},
    {"###", "..#", "###", "..#", "###"}, {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."}, {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "###"},
};

// Indexed by digit value, with '-' at 10 and '+' at 11; SmallGlyph relies on this order.
constexpr const char* kSmall[12][7] = {
    {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."},
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
    {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},
    {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},
    {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},
    {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."},
    {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},
    {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},
    {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."},
    {".....", ".....", ".....", "#####", ".....", ".....", "....."},
    {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."},
};

// rows must hold at least height strings of at least width characters, since nothing here checks
// them. '#' sets a pixel and other characters leave it clear.
Mask FromRows(const char* const* rows, int width, int height) {
  Mask mask{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), 0)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) mask.bits[static_cast<std::size_t>(y * width + x)] = rows[y][x] == '#' ? 1 : 0;
  }
  return mask;
}

}  // namespace

Mask TinyText(std::string_view digits) {
  const int count = static_cast<int>(digits.size());
  // Each digit takes 3 columns and a blank one, except that the last has no blank after it: "12"
  // is 2 * 4 - 1 = 7 wide, with glyphs at columns 0 and 4.
  Mask mask{count * 4 - 1, 5, std::vector<std::uint8_t>(static_cast<std::size_t>((count * 4 - 1) * 5), 0)};
  for (int i = 0; i < count; ++i) {
    const char d = digits[static_cast<std::size_t>(i)];
    if (d < '0' || d > '9') throw std::invalid_argument("not a digit");
    const Mask glyph = FromRows(kTiny[d - '0'], 3, 5);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 3; ++x) {
        // The blank columns are not written here; they keep the zeros the mask was filled with.
        mask.bits[static_cast<std::size_t>(y * mask.width + i * 4 + x)] = glyph.At(x, y) ? 1 : 0;
      }
    }
  }
  return mask;
}

Mask SmallGlyph(char c) {
  if (c == '-') return FromRows(kSmall[10], 5, 7);
  if (c == '+') return FromRows(kSmall[11], 5, 7);
  if (c < '0' || c > '9') throw std::invalid_argument("no such glyph");
  return FromRows(kSmall[c - '0'], 5, 7);
}

}  // namespace mkdata
