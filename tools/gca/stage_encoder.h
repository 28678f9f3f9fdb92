#pragma once
// The inverse of the entropy stage: a block's transformed bytes as a stage
// stream under a "GCF2" parameter word. Every run of equal bytes becomes
// one symbol when run lengths are on. The models start fresh, as the
// decoder's do for every block whose order-1 models it reads.
#include <cstdint>
#include <vector>

namespace gca {

// Both weights must be 0..4 (std::invalid_argument otherwise); bit 31 of
// params is not the stage's and is ignored.
std::vector<std::uint8_t> EncodeStage(const std::uint8_t* data, std::uint32_t n, std::uint32_t params);

// The stage of a "GCF1" block.
std::vector<std::uint8_t> EncodeStageFixed(const std::uint8_t* data, std::uint32_t n);

}  // namespace gca
