#pragma once
// The layout of a WAV file image in memory, read before the image is handed
// to the mixer. WAV images come from the game's archive, so they are outside
// input: every size is checked against the buffer and the layout is only
// given for what the platform plays, uncompressed PCM of 8 or 16 bits in one
// or two channels.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform::detail {

struct WavLayout {
  int channels = 0;
  int sample_rate = 0;
  int bits_per_sample = 0;
  std::size_t data_offset = 0;  // the first sample byte
  std::size_t data_size = 0;    // sample bytes
  // The bytes from the image's start to the end of the sample data: all that
  // the mixer needs to see. Chunks after it are never looked at.
  std::size_t used_size = 0;
};

// Sample rates outside this range are refused.
constexpr int kMinWavSampleRate = 1000;
constexpr int kMaxWavSampleRate = 192000;

// The layout of the RIFF/WAVE image of size bytes, or nothing when it is
// not one the platform plays: no "RIFF"/"WAVE" header, a chunk that runs past
// the buffer, no "fmt " chunk before the "data" chunk, a format other than
// PCM (tag 1, or the extensible tag 0xFFFE with the PCM sub-format and all
// bits valid), other than 1 or 2 channels or 8 or 16 bits, a block alignment
// that does not match, or a sample rate outside the range above. Chunks
// other than "fmt " and "data" are skipped; the RIFF size field is not
// trusted (tools that write to a pipe leave it 0 or at its maximum).
std::optional<WavLayout> ReadWavLayout(const std::uint8_t* image, std::size_t size);

}  // namespace platform::detail
