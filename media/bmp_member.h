#pragma once
// What the image slots read of a BMP member: its 8-bit palette and pixel
// array, checked to lie inside the member before anything touches them.
#include <cstddef>

struct BmpMemberLayout {
  std::size_t paletteOffset;  // right after the information header: 14 + its size (54 for 40 bytes)
  int paletteCount;
  std::size_t pixelOffset;
  int width;
  int height;              // rows, whatever their order
};

// Reads and checks the layout of the member of size bytes. False (with the
// reason in *why) for anything but an uncompressed 8-bit palette bitmap with
// an information header of 40 bytes or more (108 and 124 are common) whose
// palette and pixel array lie inside the member.
bool ReadBmpMemberLayout(const unsigned char* member, std::size_t size, BmpMemberLayout* layout, const char** why);
