#pragma once
// The XOR step of a "GCF2" block, its own inverse: every 1023rd byte, from
// the first, XORed with the low byte of its position.
#include <cstdint>

namespace gca {

void ApplyXorStep(std::uint8_t* data, std::uint32_t n);

}  // namespace gca
