#include "framework/streams/crc32.h"

NyxCRC32::NyxCRC32() {
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) != 0 ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    table_[i] = c;
  }
}

std::uint32_t NyxCRC32::Update(const std::uint8_t* data, std::uint32_t n,
                               std::uint32_t crc) const {
  std::uint32_t c = ~crc;
  for (std::uint32_t i = 0; i < n; ++i) c = (c >> 8) ^ table_[(c ^ data[i]) & 0xFF];
  return ~c;
}

std::uint32_t NyxCRC32::Compute(const std::uint8_t* data, std::uint32_t n) const {
  return Update(data, n, 0);
}
