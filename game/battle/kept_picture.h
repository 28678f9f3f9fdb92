#pragma once
// The kept 8-bit pixels of a picture in an image slot, which the battle reads
// and edits in place (the terrain, its whitened copy, the radar, the crater
// stamps and damage maps): rows stored bottom-up, each padded to 4 bytes.

struct KeptPicture {
  unsigned char* rows;  // the first stored row, the picture's bottom row
  int width;
  int height;
  int stride;           // bytes from one stored row to the next
};

// The kept picture of a single image. False (nothing written) for a free
// slot, a sheet, an off-screen image or a picture whose rows are top-down.
bool GetKeptPicture(int slot, KeptPicture* picture);

// Whether (x, y) lies inside the picture.
inline bool InsidePicture(const KeptPicture& picture, int x, int y) {
  return x >= 0 && x < picture.width && y >= 0 && y < picture.height;
}

// The palette index at (x, y) counted from the top-left; the point must lie
// inside the picture.
inline unsigned char* KeptPixel(const KeptPicture& picture, int x, int y) {
  return picture.rows + (picture.height - 1 - y) * picture.stride + x;
}
