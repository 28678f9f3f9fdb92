#pragma once
// The "GCAS" marker block, behind which an archive may follow other data in
// a larger file.
#include <cstdint>
#include <vector>

namespace gca {

// A marker block holding contents: tag, length, contents, CRC-32 of the
// bytes before it.
std::vector<std::uint8_t> MakeMarkerBlock(const std::vector<std::uint8_t>& contents = {});

// prefix, then an empty marker block, then archive: a file in which the
// archive begins at prefix.size() + 12.
std::vector<std::uint8_t> EmbedArchive(const std::vector<std::uint8_t>& prefix,
                                       const std::vector<std::uint8_t>& archive);

}  // namespace gca
