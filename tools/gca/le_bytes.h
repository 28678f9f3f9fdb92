#pragma once
// Little-endian integers appended to or set in a byte vector, as every
// archive structure stores them.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gca {

void AppendLe16(std::vector<std::uint8_t>& out, std::uint32_t value);
void AppendLe32(std::vector<std::uint8_t>& out, std::uint32_t value);
void AppendLe64(std::vector<std::uint8_t>& out, std::uint64_t value);
// Overwrites the four bytes at at, which must lie inside out.
void SetLe32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value);

}  // namespace gca
