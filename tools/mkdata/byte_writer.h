#pragma once
// Appends big-endian integers and text to a byte vector. The file formats
// written here are little-endian (gca::AppendLe16, AppendLe32), except the
// MIDI file, which is big-endian.
#include <cstdint>
#include <string_view>
#include <vector>

namespace mkdata {

using Bytes = std::vector<std::uint8_t>;

void PutBe16(Bytes& out, std::uint32_t value);
void PutBe32(Bytes& out, std::uint32_t value);
void PutText(Bytes& out, std::string_view text);

}  // namespace mkdata
