#pragma once
// CRC-32 of ISO-HDLC (the one of zlib and PNG): reflected polynomial
// 0xEDB88320, all-ones start, inverted result. Each calculator builds its
// own tables: the 256-entry byte table and seven more that take eight bytes
// per step. On processors with carry-less multiplication the wide path folds
// 64 bytes per step instead; both give the same values.
#include <cstdint>

#include "framework/util/cpu_path.h"

class NyxCRC32 {
 public:
  explicit NyxCRC32(NyxCpuPath path = NyxChosenCpuPath());
  virtual ~NyxCRC32() = default;

  // Continues crc (the result over the bytes before, 0 to start) over n
  // more bytes; chained calls give the CRC of all the bytes at once.
  std::uint32_t Update(const std::uint8_t* data, std::uint32_t n, std::uint32_t crc) const;
  std::uint32_t Compute(const std::uint8_t* data, std::uint32_t n) const;

 private:
  NyxCpuPath path_;
  // table_[0][b]: the register step for byte b; table_[k][b]: the same
  // byte followed by k zero bytes.
  std::uint32_t table_[8][256];
};
