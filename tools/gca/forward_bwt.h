#pragma once
// The forward Burrows-Wheeler transform in the convention the decoder
// inverts: the last column of the sorted cyclic rotations, and the row of
// the rotation that starts at the first byte.
#include <cstdint>
#include <vector>

namespace gca {

struct BwtResult {
  std::vector<std::uint8_t> last_column;
  std::uint32_t primary = 0;
};

BwtResult ForwardBwt(const std::uint8_t* data, std::uint32_t n);

}  // namespace gca
