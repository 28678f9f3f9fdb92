/*
 * Cuts the data into pieces, codes each on its own and joins the results. SmallerBlock settles
 * between the requested coding and a stored copy without passing a cipher on, so an attempt that
 * is dropped uses up no keystream. Only the finished chain is enciphered, in one pass.
 */
#include "tools/gca/chain_encoder.h"

#include <algorithm>
#include <stdexcept>

namespace gca {

namespace {

std::vector<std::uint8_t> SmallerBlock(const std::uint8_t* data, std::uint32_t length, const BlockOptions& options) {
  const BlockOptions stored{BlockKind::Stored, 0, false};
  if (options.kind == BlockKind::Stored) return EncodeBlock(data, length, stored);
  try {
    std::vector<std::uint8_t> block = EncodeBlock(data, length, options);
    // A tie goes to the stored form: 100 bytes of data need a coded block of at most
    // kGcfStoredHeaderSize + 99.
    if (block.size() < kGcfStoredHeaderSize + static_cast<std::size_t>(length)) return block;
  } catch (const std::length_error&) {
    // Coded, the block would not fit the format: it is stored.
  }
  return EncodeBlock(data, length, stored);
}

}  // namespace

std::vector<std::uint8_t> EncodeChain(const std::uint8_t* data, std::size_t size, const BlockOptions& options,
                                      NyxStreamCipher* cipher, std::uint32_t block_length) {
  if (block_length == 0 || block_length > kGcfMaxTransformLength) {
    throw std::invalid_argument("block length outside 1 to 1 MiB");
  }
  std::vector<std::uint8_t> chain;
  for (std::size_t offset = 0; offset < size; offset += block_length) {
    const auto length = static_cast<std::uint32_t>(std::min<std::size_t>(block_length, size - offset));
    const std::vector<std::uint8_t> block = SmallerBlock(data + offset, length, options);
    chain.insert(chain.end(), block.begin(), block.end());
  }
  if (cipher != nullptr) {
    // block_length is only a step that keeps the count within an int; these pieces need not
    // coincide with the blocks.
    for (std::size_t done = 0; done < chain.size(); done += block_length) {
      cipher->Encrypt(chain.data() + done, static_cast<int>(std::min<std::size_t>(block_length, chain.size() - done)));
    }
  }
  return chain;
}

}  // namespace gca
