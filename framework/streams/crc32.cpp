/*
 * Fills the lookup tables on construction, then runs the CRC register over a buffer in up to three
 * stages, widest first, each passing the register and the leftover bytes to the next.
 */
#include "framework/streams/crc32.h"

#include "framework/streams/crc32_wide.h"

namespace {

std::uint32_t LoadLe32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The wide path pays off from a few hundred bytes on.
constexpr std::uint32_t kWideFrom = 256;

}  // namespace

NyxCRC32::NyxCRC32(NyxCpuPath path) : path_(path) {
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) != 0 ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    table_[0][i] = c;
  }
  for (int k = 1; k < 8; ++k) {
    for (std::uint32_t i = 0; i < 256; ++i) {
      const std::uint32_t c = table_[k - 1][i];
      // Steps the entry through one more zero byte, so table k - 1 must be complete first.
      table_[k][i] = (c >> 8) ^ table_[0][c & 0xFF];
    }
  }
}

std::uint32_t NyxCRC32::Update(const std::uint8_t* data, std::uint32_t n, std::uint32_t crc) const {
  // Undoes the closing inversion of the call before; a crc of 0 gives the all-ones start.
  std::uint32_t c = ~crc;
  const std::uint8_t* p = data;
  std::uint32_t left = n;
#if defined(KAME_WIDE_PATH)
  if (path_ == NyxCpuPath::Wide && left >= kWideFrom) {
    // Whole 16-byte blocks only: of 300 bytes, 288 are folded, then one 8-byte step and four
    // single bytes remain.
    const std::uint32_t folded = left & ~15u;
    c = NyxCrc32FoldWide(p, folded, c);
    p += folded;
    left -= folded;
  }
#endif
  for (; left >= 8; left -= 8, p += 8) {
    // The register reaches only the first four bytes. Byte p[0] has seven bytes after it, hence
    // table 7.
    const std::uint32_t lo = LoadLe32(p) ^ c;
    const std::uint32_t hi = LoadLe32(p + 4);
    c = table_[7][lo & 0xFF] ^ table_[6][(lo >> 8) & 0xFF] ^ table_[5][(lo >> 16) & 0xFF] ^ table_[4][lo >> 24] ^
        table_[3][hi & 0xFF] ^ table_[2][(hi >> 8) & 0xFF] ^ table_[1][(hi >> 16) & 0xFF] ^ table_[0][hi >> 24];
  }
  for (; left > 0; --left, ++p) c = (c >> 8) ^ table_[0][(c ^ *p) & 0xFF];
  return ~c;
}

std::uint32_t NyxCRC32::Compute(const std::uint8_t* data, std::uint32_t n) const {
  return Update(data, n, 0);
}
