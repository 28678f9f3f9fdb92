// LZP expansion: a block's output rebuilt from literal runs and matches
// predicted by the position that last followed the same two bytes. The
// position table belongs to the reader and persists from block to block.
//
// Each literal run and match is copied first and its positions recorded in
// the table afterwards: the copies read only bytes, and the table is read
// only at the start of the next match, so this gives the table and the
// bytes of a copy that records as it goes. Of a match that repeats a short
// period only the positions whose marks last are recorded.
#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/archive/archive_reader.h"
#include "framework/archive/gcf_format.h"
#include "framework/archive/range_decoder.h"
#include "framework/util/exception.h"

namespace {

// dst[pos + i] = dst[q + i] for i = 0..m-1 in that order, q <= pos: where
// the two overlap, the pos - q bytes from q repeat. Those bytes are copied
// in doubling pieces, each lying wholly before the place it goes.
void CopyMatch(std::uint8_t* dst, std::uint32_t pos, std::uint32_t q, std::uint32_t m) {
  const std::uint32_t period = pos - q;
  if (period == 0) return;  // every byte is copied onto itself
  if (period == 1) {
    std::memset(dst + pos, dst[q], m);
    return;
  }
  std::uint32_t done = 0;
  while (done < m) {
    const std::uint32_t piece = std::min(period + done, m - done);
    std::memcpy(dst + pos + done, dst + q, piece);
    done += piece;
  }
}

// The two bytes before position p of the block, the older one high; two
// zero bytes stand before the block.
std::uint32_t ContextAt(const std::uint8_t* dst, std::uint32_t p) {
  if (p >= 2) return (static_cast<std::uint32_t>(dst[p - 2]) << 8) | dst[p - 1];
  return p == 1 ? dst[0] : 0;
}

// Records, for every position p in [from, to), that the two bytes before
// it led to p; later positions overwrite earlier ones.
void Record(std::int32_t* table, const std::uint8_t* dst, std::uint32_t from, std::uint32_t to) {
  std::uint32_t p = from;
  for (; p < to && p < 2; ++p) table[ContextAt(dst, p)] = static_cast<std::int32_t>(p);
#if defined(__SSE2__)
  // Sixteen positions per step: the bytes two before and one before each,
  // loaded as two vectors of all written bytes and interleaved, give the
  // sixteen contexts as 16-bit lanes, the older byte high.
  for (; p + 16 <= to; p += 16) {
    const __m128i older = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + p - 2));
    const __m128i newer = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + p - 1));
    alignas(16) std::uint16_t context[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(context), _mm_unpacklo_epi8(newer, older));
    _mm_store_si128(reinterpret_cast<__m128i*>(context + 8), _mm_unpackhi_epi8(newer, older));
#pragma GCC unroll 16
    for (std::uint32_t k = 0; k < 16; ++k) table[context[k]] = static_cast<std::int32_t>(p + k);
  }
#endif
  // Four positions per step from the eight bytes that begin two before the
  // first of them, all written already.
  if constexpr (std::endian::native == std::endian::little) {
    for (; p + 6 <= to; p += 4) {
      std::uint64_t w;
      std::memcpy(&w, dst + p - 2, 8);
      // The older byte of each pair is the lower in w.
      const auto context = [w](int k) -> std::uint32_t {
        return __builtin_bswap16(static_cast<std::uint16_t>(w >> (8 * k)));
      };
      table[context(0)] = static_cast<std::int32_t>(p);
      table[context(1)] = static_cast<std::int32_t>(p + 1);
      table[context(2)] = static_cast<std::int32_t>(p + 2);
      table[context(3)] = static_cast<std::int32_t>(p + 3);
    }
  }
  for (; p < to; ++p) {
    table[(static_cast<std::uint32_t>(dst[p - 2]) << 8) | dst[p - 1]] = static_cast<std::int32_t>(p);
  }
}

// Records the positions of a match of length bytes at pos that repeats a
// period of that many bytes. From pos + 2 on, the two bytes before a
// position are those before the position one period earlier, so of those
// positions only the last period of them leave their mark.
void RecordMatch(std::int32_t* table, const std::uint8_t* dst, std::uint32_t pos, std::uint32_t length,
                 std::uint32_t period) {
  const std::uint32_t end = pos + length;
  if (period == 0 || period >= length) {
    Record(table, dst, pos, end);
    return;
  }
  const std::uint32_t settled = std::min(pos + 2, end);
  Record(table, dst, pos, settled);
  Record(table, dst, std::max(settled, end - period), end);
}

}  // namespace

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
  std::uint32_t lit = 0;
  std::uint32_t pos = 0;
  while (pos < outLength) {
    const std::uint64_t k = decoder.DecodeInt(literal_model, kLzpModelPositions, kLzpModelShift);
    if (lit + k > n || pos + k > outLength) throw NyxException(NyxException::ReadFailed);
    const auto run = static_cast<std::uint32_t>(k);
    std::memmove(dst + pos, literals + lit, run);
    Record(table, dst, pos, pos + run);
    lit += run;
    pos += run;
    if (pos >= outLength) break;

    // Every match is at least 64 bytes long; the sum is taken in 64 bits so
    // that a huge decoded length fails instead of wrapping round.
    const std::uint64_t m =
        static_cast<std::uint64_t>(decoder.DecodeInt(match_model, kLzpModelPositions, kLzpModelShift)) + kLzpMinMatch;
    if (pos + m > outLength) throw NyxException(NyxException::ReadFailed);
    const std::int32_t q = table[ContextAt(dst, pos)];
    if (q < 0 || static_cast<std::uint32_t>(q) > pos) throw NyxException(NyxException::ReadFailed);
    const auto length = static_cast<std::uint32_t>(m);
    CopyMatch(dst, pos, static_cast<std::uint32_t>(q), length);
    RecordMatch(table, dst, pos, length, pos - static_cast<std::uint32_t>(q));
    pos += length;
  }
  return 1;
}
