#pragma once
// The inverse of LZP expansion: a block's output split into the literals
// that the transform carries and the LZP stream of literal counts and match
// lengths. The position table starts empty for every block, so the block
// decodes to the same bytes whatever the reader decoded before: a match is
// only taken where this block has itself recorded the prediction, and there
// the decoder's table agrees.
#include <cstdint>
#include <vector>

namespace gca {

struct LzpResult {
  std::vector<std::uint8_t> literals;
  std::vector<std::uint8_t> stream;
};

// With matches false every byte is a literal: one literal count stands for
// the whole block. Otherwise every predicted match of 64 bytes or more is
// taken, greedily and as long as it goes.
LzpResult EncodeLzp(const std::uint8_t* data, std::uint32_t length, bool matches);

}  // namespace gca
