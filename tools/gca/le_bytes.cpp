/*
 * Builds the wider writes from the 16-bit one, low half first, so the stored order comes from
 * shifts and not from the host's own byte order.
 */
#include "tools/gca/le_bytes.h"

namespace gca {

void AppendLe16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void AppendLe32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  AppendLe16(out, value & 0xFFFF);
  AppendLe16(out, value >> 16);
}

void AppendLe64(std::vector<std::uint8_t>& out, std::uint64_t value) {
  AppendLe32(out, static_cast<std::uint32_t>(value));
  AppendLe32(out, static_cast<std::uint32_t>(value >> 32));
}

void SetLe32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  // 0x12345678 is stored as 78 56 34 12.
  for (std::size_t i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace gca
