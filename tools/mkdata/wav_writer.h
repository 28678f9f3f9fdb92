#pragma once
// WAV files as the game plays them: PCM, 16-bit, mono, 22050 Hz.
#include <cstdint>
#include <vector>

#include "tools/mkdata/byte_writer.h"

namespace mkdata {

inline constexpr int kSampleRate = 22050;

Bytes EncodeWav(const std::vector<std::int16_t>& samples);

}  // namespace mkdata
