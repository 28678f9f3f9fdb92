// LZP expansion: a block's output rebuilt from literal runs and matches
// predicted by the position that last followed the same two bytes. The
// position table belongs to the reader and persists from block to block.
#include "framework/archive/archive_reader.h"
#include "framework/archive/gcf_format.h"
#include "framework/archive/range_decoder.h"
#include "framework/util/exception.h"

int NyxArchiveReader::ExpandLzp(std::uint8_t* dst, const std::uint8_t* literals, std::uint32_t n,
                                NyxMemoryStream* lzp, std::uint32_t outLength) {
  RequireBuffers();
  if (n > kTransformBufferSize || outLength > kOutputBufferSize) throw NyxException(NyxException::ReadFailed);
  NyxRangeDecoder decoder;
  decoder.Attach(lzp);
  decoder.Start();
  std::uint32_t literal_model[kLzpModelPositions];
  std::uint32_t match_model[kLzpModelPositions];
  for (int i = 0; i < kLzpModelPositions; ++i) literal_model[i] = match_model[i] = NyxEntropyModels::kInitialCell;

  std::int32_t* table = lzp_table_.get();
  // The last two output bytes, the older one high; two zero bytes stand
  // before the block.
  std::uint32_t context = 0;
  std::uint32_t lit = 0;
  std::uint32_t pos = 0;
  // Records where the bytes before pos led, then moves on past dst[pos].
  auto advance = [&]() {
    table[context] = static_cast<std::int32_t>(pos);
    context = ((context << 8) | dst[pos]) & 0xFFFF;
    ++pos;
  };

  while (pos < outLength) {
    const std::uint64_t k = decoder.DecodeInt(literal_model, kLzpModelPositions, kLzpModelShift);
    if (lit + k > n || pos + k > outLength) throw NyxException(NyxException::ReadFailed);
    for (std::uint64_t i = 0; i < k; ++i) {
      dst[pos] = literals[lit++];
      advance();
    }
    if (pos >= outLength) break;

    // Every match is at least 64 bytes long; the sum is taken in 64 bits so
    // that a huge decoded length fails instead of wrapping round.
    const std::uint64_t m =
        static_cast<std::uint64_t>(decoder.DecodeInt(match_model, kLzpModelPositions, kLzpModelShift)) + kLzpMinMatch;
    if (pos + m > outLength) throw NyxException(NyxException::ReadFailed);
    const std::int32_t q = table[context];
    if (q < 0 || static_cast<std::uint32_t>(q) > pos) throw NyxException(NyxException::ReadFailed);
    // Front to back, one byte at a time: a source that overlaps the
    // destination repeats a short period.
    auto from = static_cast<std::uint32_t>(q);
    for (std::uint64_t i = 0; i < m; ++i) {
      dst[pos] = dst[from++];
      advance();
    }
  }
  return 1;
}
