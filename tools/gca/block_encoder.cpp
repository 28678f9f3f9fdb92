/*
 * Turns one span of bytes into one block, either stored behind a short header or coded. A coded
 * block passes through LZP, which splits it into literals and a match stream; the literals then go
 * through an optional XOR step, the BWT and the stage coder, while the match stream is kept as it
 * is. The header records the length at each step, and a cipher, if given, runs over the finished
 * block.
 */
#include "tools/gca/block_encoder.h"

#include <stdexcept>

#include "tools/gca/forward_bwt.h"
#include "tools/gca/le_bytes.h"
#include "tools/gca/lzp_encoder.h"
#include "tools/gca/stage_encoder.h"
#include "tools/gca/xor_step.h"

namespace gca {

namespace {

std::vector<std::uint8_t> StoredBlock(const std::uint8_t* data, std::uint32_t length) {
  std::vector<std::uint8_t> block;
  block.reserve(kGcfStoredHeaderSize + length);
  AppendLe32(block, kGcfStoredTag);
  AppendLe32(block, length);
  block.insert(block.end(), data, data + length);
  return block;
}

std::vector<std::uint8_t> CompressedBlock(const std::uint8_t* data, std::uint32_t length,
                                          const BlockOptions& options) {
  const bool fixed = options.kind == BlockKind::Fixed;
  LzpResult lzp = EncodeLzp(data, length, options.lzp_matches);
  const auto n = static_cast<std::uint32_t>(lzp.literals.size());
  // The limit applies to what LZP leaves, not to length, so a longer span can still fit if enough
  // of it is matched.
  if (n > kGcfMaxTransformLength) throw std::length_error("more literals than a block holds");
  // Changes the literals in place, so it has to run before the BWT reads them. A Fixed block skips
  // it whatever params says.
  if (!fixed && (options.params & kGcfXorStepBit) != 0) ApplyXorStep(lzp.literals.data(), n);
  const BwtResult bwt = ForwardBwt(lzp.literals.data(), n);
  const std::vector<std::uint8_t> stage =
      fixed ? EncodeStageFixed(bwt.last_column.data(), n) : EncodeStage(bwt.last_column.data(), n, options.params);

  const std::uint32_t header_size = fixed ? kGcfFixedHeaderSize : kGcfParamHeaderSize;
  const std::size_t size = header_size + stage.size() + lzp.stream.size();
  if (size > kGcfMaxBlockSize) throw std::length_error("coded block too large");
  std::vector<std::uint8_t> block;
  block.reserve(size);
  AppendLe32(block, fixed ? kGcfFixedTag : kGcfParamTag);
  AppendLe32(block, length);
  AppendLe32(block, n);
  AppendLe32(block, bwt.primary);
  AppendLe32(block, static_cast<std::uint32_t>(stage.size()));
  AppendLe32(block, static_cast<std::uint32_t>(lzp.stream.size()));
  // Only this form carries its parameters, which makes its header seven words rather than six.
  if (!fixed) AppendLe32(block, options.params);
  block.insert(block.end(), stage.begin(), stage.end());
  block.insert(block.end(), lzp.stream.begin(), lzp.stream.end());
  return block;
}

}  // namespace

std::vector<std::uint8_t> EncodeBlock(const std::uint8_t* data, std::uint32_t length, const BlockOptions& options,
                                      NyxStreamCipher* cipher) {
  if (length > kGcfMaxOutputLength) throw std::length_error("block output too long");
  std::vector<std::uint8_t> block =
      options.kind == BlockKind::Stored ? StoredBlock(data, length) : CompressedBlock(data, length, options);
  // The header is enciphered too. The cipher is not keyed here, so the caller must have set its
  // key.
  if (cipher != nullptr) cipher->Encrypt(block.data(), static_cast<int>(block.size()));
  return block;
}

}  // namespace gca
