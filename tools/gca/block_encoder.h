#pragma once
// One GCF block made from up to 1 MiB + 32 bytes of data: stored ("GCF0"),
// or compressed with the fixed stage ("GCF1") or under a parameter word
// ("GCF2"), optionally enciphered.
#include <cstdint>
#include <vector>

#include "framework/archive/gcf_format.h"
#include "framework/archive/stream_cipher.h"

namespace gca {

enum class BlockKind { Stored, Fixed, Param };

struct BlockOptions {
  BlockKind kind = BlockKind::Param;
  // The parameter word of a "GCF2" block; bit 31 switches the XOR step on.
  std::uint32_t params = kGcfFixedStageParams;
  // false: no matches, every byte a literal.
  bool lzp_matches = true;
};

// The block's bytes, header included. With a cipher they are enciphered
// with its next keystream bytes, as a reader that deciphers reads expects.
// Data or a coded block that breaches the format's limits (output over
// 1 MiB + 32 bytes, more than 1 MiB of literals, a block over 1 MiB + 32
// bytes) throws std::length_error; weights above 4 std::invalid_argument;
// data that a shift of 0 cannot code std::domain_error.
std::vector<std::uint8_t> EncodeBlock(const std::uint8_t* data, std::uint32_t length, const BlockOptions& options,
                                      NyxStreamCipher* cipher = nullptr);

}  // namespace gca
