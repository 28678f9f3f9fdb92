/*
 * Appends at the end of the vector, high byte first: PutBe16 turns 0x1234 into 0x12, 0x34 and
 * drops higher bits.
 */
#include "tools/mkdata/byte_writer.h"

namespace mkdata {

void PutBe16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

void PutBe32(Bytes& out, std::uint32_t value) {
  PutBe16(out, value >> 16);
  PutBe16(out, value & 0xFFFF);
}

void PutText(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

}  // namespace mkdata
