// Finding an archive inside a larger file: it begins right after the first
// "GCAS" marker block whose tag and length lie within the file's first MiB
// and whose CRC-32 matches. The work is bounded: a candidate is read only
// when it fits the file, its CRC is taken through one small buffer, and the
// scan gives up once it has read a fixed budget.
#include <algorithm>
#include <limits>
#include <vector>

#include "framework/archive/gca_format.h"
#include "framework/archive/nyx_archive.h"
#include "framework/streams/crc32.h"
#include "framework/streams/file.h"

namespace {

// The candidates' bytes go through the CRC in pieces of this size.
constexpr std::uint32_t kCrcPiece = 65536;
// At most this many times the file's size is read, and never more than
// 256 MiB.
constexpr std::uint64_t kBudgetPerFileByte = 4;
constexpr std::uint64_t kMaxBudget = 256u << 20;

std::uint32_t LoadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Whether the length bytes at offset end with the CRC-32 of the bytes
// before their last four.
bool BlockMatches(NyxFile& file, std::uint64_t offset, std::uint32_t length, std::uint8_t* piece,
                  const NyxCRC32& crc) {
  if (file.Seek(offset) == 0) return false;
  std::uint32_t value = 0;
  for (std::uint32_t left = length - 4; left > 0;) {
    const std::uint32_t n = std::min(left, kCrcPiece);
    if (file.Read(piece, n) != n) return false;
    value = crc.Update(piece, n, value);
    left -= n;
  }
  std::uint8_t stated[4];
  return file.Read(stated, 4) == 4 && LoadU32(stated) == value;
}

std::uint32_t ScanForMarker(const std::string& path) {
  NyxFile file;
  if (file.Open(path, NyxFile::ModeRead) == 0) return 0;
  const std::uint64_t size = file.GetSize();
  const auto n = static_cast<std::uint32_t>(std::min<std::uint64_t>(size, kGcasScanLimit));
  if (n < kGcasHeaderSize) return 0;
  std::vector<std::uint8_t> scan(n);
  const std::uint32_t got = file.Read(scan.data(), n);

  const std::uint64_t budget = std::min(kBudgetPerFileByte * size, kMaxBudget);
  std::uint64_t used = got;
  std::vector<std::uint8_t> piece(kCrcPiece);
  const NyxCRC32 crc;
  const std::uint32_t tag = ByteSwap32(kGcasTagBigEndian);
  for (std::uint32_t i = 0; i + kGcasHeaderSize <= got; ++i) {
    if (LoadU32(scan.data() + i) != tag) continue;
    const std::uint32_t length = LoadU32(scan.data() + i + 4);
    const std::uint64_t end = static_cast<std::uint64_t>(i) + length;
    if (length < kGcasMinLength || length >= size || end > size || end > std::numeric_limits<std::uint32_t>::max()) {
      continue;
    }
    if (used + length > budget) return 0;
    used += length;
    if (BlockMatches(file, i, length, piece.data(), crc)) return static_cast<std::uint32_t>(end);
  }
  return 0;
}

}  // namespace

std::uint32_t ByteSwap32(std::uint32_t value) {
  return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

std::uint32_t FindArchiveOffset(const std::string& path) {
  // A buffer that cannot be had means no archive, never an error that
  // leaves the call.
  try {
    return ScanForMarker(path);
  } catch (...) {
    return 0;
  }
}
