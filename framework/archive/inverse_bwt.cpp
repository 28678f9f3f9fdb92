// The inverse Burrows-Wheeler transform.
#include "framework/archive/archive_reader.h"
#include "framework/util/exception.h"

int NyxArchiveReader::InverseBwt(std::uint8_t* dst, const std::uint8_t* src, std::uint32_t n,
                                 std::uint32_t primary) {
  RequireBuffers();
  if (n > kTransformVectorEntries || (n > 0 && primary >= n)) throw NyxException(NyxException::ReadFailed);
  std::uint32_t start[256] = {};
  for (std::uint32_t i = 0; i < n; ++i) ++start[src[i]];
  std::uint32_t sum = 0;
  for (std::uint32_t& entry : start) {
    const std::uint32_t count = entry;
    entry = sum;
    sum += count;
  }
  // Each link holds the row it leads to above the byte of that row, so the
  // walk makes one random access per byte instead of two. Rows are below
  // 2^20 and fit the upper 24 bits.
  std::uint32_t* links = transform_vector_.get();
  for (std::uint32_t i = 0; i < n; ++i) links[start[src[i]]++] = (i << 8) | src[i];
  std::uint32_t pos = primary;
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint32_t link = links[pos];
    dst[i] = static_cast<std::uint8_t>(link);
    pos = link >> 8;
  }
  return 1;
}
