#pragma once
// 8-bit palette BMPs as ImageMagick's convert writes them, with the
// information header of 40 bytes (its BMP3 format), 108 bytes (version 4)
// or 124 bytes (version 5, its default), so that tests meet the headers of
// a common image tool and not only the ones written here.
#include <cstddef>
#include <string>
#include <vector>

#include "tests/support/test_images.h"

struct ConvertedBmp {
  std::string file;
  std::size_t paletteOffset;  // 14 + the information header's size
  std::size_t pixelOffset;
};

// The picture of MakeBmp (palette, pixels) rewritten by convert with an
// information header of header_size bytes (40, 108 or 124), 8 bits per
// pixel, uncompressed. The palette keeps its order and is filled up to 256
// entries with light greys (convert writes fewer bits for a short palette).
// Throws std::runtime_error when convert is missing, fails or writes
// anything else.
ConvertedBmp ConvertBmp(const std::vector<BmpColor>& palette, const std::vector<std::vector<std::uint8_t>>& pixels,
                        int header_size);
