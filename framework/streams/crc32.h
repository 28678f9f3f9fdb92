#pragma once
// CRC-32 of ISO-HDLC (the one of zlib and PNG): reflected polynomial
// 0xEDB88320, all-ones start, inverted result. Each calculator builds its
// own 256-entry table.
#include <cstdint>

class NyxCRC32 {
 public:
  NyxCRC32();
  virtual ~NyxCRC32() = default;

  // Continues crc (the result over the bytes before, 0 to start) over n
  // more bytes; chained calls give the CRC of all the bytes at once.
  std::uint32_t Update(const std::uint8_t* data, std::uint32_t n, std::uint32_t crc) const;
  std::uint32_t Compute(const std::uint8_t* data, std::uint32_t n) const;

 private:
  std::uint32_t table_[256];
};
