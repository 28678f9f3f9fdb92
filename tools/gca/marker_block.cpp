/*
 * Assembles a marker block front to back, because its checksum covers what has been appended so
 * far, and sets an empty one between a prefix and an archive.
 */
#include "tools/gca/marker_block.h"

#include "framework/archive/gca_format.h"
#include "framework/streams/crc32.h"
#include "tools/gca/le_bytes.h"

namespace gca {

std::vector<std::uint8_t> MakeMarkerBlock(const std::vector<std::uint8_t>& contents) {
  std::vector<std::uint8_t> block = {'G', 'C', 'A', 'S'};
  // The length covers the whole block, its 4 checksum bytes included: 12 when contents is empty.
  AppendLe32(block, static_cast<std::uint32_t>(kGcasHeaderSize + contents.size() + 4));
  block.insert(block.end(), contents.begin(), contents.end());
  // The checksum is computed before AppendLe32 runs, so its own bytes stay out of it.
  AppendLe32(block, NyxCRC32().Compute(block.data(), static_cast<std::uint32_t>(block.size())));
  return block;
}

std::vector<std::uint8_t> EmbedArchive(const std::vector<std::uint8_t>& prefix,
                                       const std::vector<std::uint8_t>& archive) {
  std::vector<std::uint8_t> file = prefix;
  const std::vector<std::uint8_t> marker = MakeMarkerBlock();
  file.insert(file.end(), marker.begin(), marker.end());
  file.insert(file.end(), archive.begin(), archive.end());
  return file;
}

}  // namespace gca
