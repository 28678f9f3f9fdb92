#pragma once
// Appends little- and big-endian integers to a byte vector (the file formats
// written here are little-endian, except the MIDI file, which is big-endian).
#include <cstdint>
#include <string_view>
#include <vector>

namespace mkdata {

using Bytes = std::vector<std::uint8_t>;

void PutLe16(Bytes& out, std::uint32_t value);
void PutLe32(Bytes& out, std::uint32_t value);
void PutBe16(Bytes& out, std::uint32_t value);
void PutBe32(Bytes& out, std::uint32_t value);
void PutText(Bytes& out, std::string_view text);

}  // namespace mkdata
