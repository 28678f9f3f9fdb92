#pragma once
// Windows BMP files as the game reads them: 8 bits per pixel with a palette,
// the 14-byte file header and the 40-byte information header, rows stored
// bottom-up and padded to four bytes.
#include "tools/mkdata/byte_writer.h"
#include "tools/mkdata/indexed_image.h"

namespace mkdata {

Bytes EncodeBmp(const IndexedImage& image);

}  // namespace mkdata
