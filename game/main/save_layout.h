#pragma once
// The byte image of "save.dat": every saved record as a little-endian 32-bit
// integer (the pass-code marks as single bytes), in the file's fixed order.
#include <array>
#include <cstdint>

#include "game/main/save_data.h"

using SaveImage = std::array<std::uint8_t, kSaveDataSize>;

// Gives every saved record its start value.
void SetSaveStartValues();

// The saved records as they stand, in file order.
SaveImage EncodeSaveData();

// Sets the saved records from image. A value out of its range gets its start
// value (a pass level is clamped); returns how many values were changed so.
int DecodeSaveData(const SaveImage& image);
