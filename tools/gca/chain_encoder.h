#pragma once
// A chain of GCF blocks laid back to back, as compressed entries, solid
// archives and compressed directories store their data.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/archive/stream_cipher.h"
#include "tools/gca/block_encoder.h"

namespace gca {

// data cut into blocks of block_length bytes (1 to 1 MiB; the last block
// takes the rest), each coded with options. A compressed block that would
// not be smaller than the stored one, or would breach the format's limits,
// is stored instead. With a cipher the chain is enciphered as a whole, its
// keystream running over every byte in order.
std::vector<std::uint8_t> EncodeChain(const std::uint8_t* data, std::size_t size, const BlockOptions& options,
                                      NyxStreamCipher* cipher = nullptr,
                                      std::uint32_t block_length = kGcfMaxTransformLength);

}  // namespace gca
