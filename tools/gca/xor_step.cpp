/*
 * XORs one byte per stride with its offset's low byte; applying it twice restores the data.
 */
#include "tools/gca/xor_step.h"

#include "framework/archive/gcf_format.h"

namespace gca {

void ApplyXorStep(std::uint8_t* data, std::uint32_t n) {
  for (std::uint32_t i = 0; i < n; i += kGcfXorStride) data[i] ^= static_cast<std::uint8_t>(i & 0xFF);
}

}  // namespace gca
