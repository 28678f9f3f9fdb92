#pragma once
// A movie's sound track, decoded whole before the movie plays.
#include <cstdint>
#include <string>
#include <vector>

namespace platform::detail {

// The file's audio stream as interleaved signed 16-bit samples in the
// machine's byte order, at rate samples per second in channels channels;
// empty when the file has no audio stream or it cannot be decoded.
std::vector<std::int16_t> DecodeSoundTrack(const std::string& path, int rate, int channels);

}  // namespace platform::detail
