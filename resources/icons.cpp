/*
 * Turns a letter drawing into 32 by 32 ARGB pixels while compiling and looks the finished image up
 * by id. The decoder maps each letter to one colour, row by row, and the icon table points at the
 * resulting array. Both last for the whole program, so a returned pointer stays valid and needs no
 * release.
 */
#include "resources/icons.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace resources {
namespace {

constexpr int kIconSize = 32;

// The game's icon, a turtle seen from above, one letter a pixel:
// "." transparent, "o" outline, "g" shell, "d" shell pattern, "y" skin,
// "e" eyes.
constexpr const char* kTurtleArt[kIconSize] = {
    "................................",
    "..............oooo..............",
    ".............oyyyyo.............",
    "............oyyyyyyo............",
    "............oyeyyeyo............",
    "............oyyyyyyo............",
    "............oooooooo............",
    "....ooo....ooddddddoo....ooo....",
    "...oyyyo.ooddddddddddoo.oyyyo...",
    "..oyyyyyodddgggddgggdddoyyyyyo..",
    "..oyyyyyoddggggddggggddoyyyyyo..",
    "...oyyyoddgggggddgggggddoyyyo...",
    "....ooyoddgggddddddgggddoyoo....",
    "......oddddgddddddddgddddo......",
    "......oddddddggggggddddddo......",
    "......odgggddggggggddgggdo......",
    "......oggggdggggggggdggggo......",
    ".....odgggdggggggggggdgggdo.....",
    "......oggggdggggggggdggggo......",
    "......odgggddggggggddgggdo......",
    "......oddddddggggggddddddo......",
    "......oddddgddddddddgddddo......",
    ".......oddgggddddddgggddo.......",
    ".....oooddgggggddgggggddooo.....",
    "....oyyyoddggggddggggddoyyyo....",
    "...oyyyyodddgggddgggdddoyyyyo...",
    "...oyyyyyooddddddddddooyyyyyo...",
    "....oyyyo..ooddddddoo..oyyyo....",
    ".....ooo.....oooooo.....ooo.....",
    "..............oyyo..............",
    "..............oyyo..............",
    "...............oo...............",
};

// Packs alpha into the top byte, then red, green and blue: 'g' gives alpha FF, red 58, green B0,
// blue 48. Any letter without a case becomes fully transparent, so a mistyped one leaves a hole
// instead of an error.
constexpr std::uint32_t PixelOf(char letter) {
  switch (letter) {
    case 'o':
      return 0xFF1C3318u;
    case 'g':
      return 0xFF58B048u;
    case 'd':
      return 0xFF2F702Cu;
    case 'y':
      return 0xFFB8D060u;
    case 'e':
      return 0xFF101010u;
    default:
      return 0x00000000u;
  }
}

constexpr std::array<std::uint32_t, kIconSize * kIconSize> Decode(const char* const (&art)[kIconSize]) {
  std::array<std::uint32_t, kIconSize * kIconSize> pixels{};
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      // Rows follow each other top-down: column 3 of row 2 lands at index 2 * 32 + 3 = 67.
      pixels[static_cast<std::size_t>(y * kIconSize + x)] = PixelOf(art[y][x]);
    }
  }
  return pixels;
}

// Being constexpr, the decoding must succeed at compile time: a read past the end of a row that is
// too short stops the build.
constexpr std::array<std::uint32_t, kIconSize * kIconSize> kTurtlePixels = Decode(kTurtleArt);

constexpr IconImage kIcons[] = {
    {kGameIcon, kTurtlePixels.data(), kIconSize, kIconSize},
};

}  // namespace

const IconImage* FindIconResource(int id) {
  for (const IconImage& icon : kIcons) {
    if (icon.id == id) return &icon;
  }
  return nullptr;
}

}  // namespace resources
