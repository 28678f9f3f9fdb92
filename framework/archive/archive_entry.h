#pragma once
// The reader's record of one archive entry.
#include <cstdint>

struct NyxArchiveEntry {
  std::uint32_t crc32 = 0;          // CRC-32 of the unpacked data
  std::uint64_t unpacked_size = 0;  // bytes after deciphering and decoding
  std::uint64_t stored_size = 0;    // bytes taken in the archive's data area
};
