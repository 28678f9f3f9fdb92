// CRC-32 by folding: the data is taken 64 bytes at a time into four 128-bit
// lanes, each lane multiplied (carry-less) by x^512 modulo the polynomial
// and added to the next 64 bytes; then the lanes are folded into one, and
// the last 128 bits are reduced to the 32-bit register (Barrett
// reduction). All constants are for the bit-reflected polynomial.
#if defined(KAME_WIDE_PATH)
#include <immintrin.h>

#include "framework/streams/crc32_wide.h"

namespace {

// x^(4*128+32) and x^(4*128-32) mod P, for folding by four lanes.
constexpr long long kFold4Lo = 0x154442bd4LL;
constexpr long long kFold4Hi = 0x1c6e41596LL;
// x^(128+32) and x^(128-32) mod P, for folding by one lane.
constexpr long long kFold1Lo = 0x1751997d0LL;
constexpr long long kFold1Hi = 0x0ccaa009eLL;
// x^64 mod P, for 64 bits to 32.
constexpr long long kFold64 = 0x163cd6124LL;
// The polynomial and its Barrett constant, both reflected.
constexpr long long kPoly = 0x1DB710641LL;
constexpr long long kMu = 0x1F7011641LL;

__m128i Fold(__m128i lane, __m128i k, __m128i next) {
  const __m128i lo = _mm_clmulepi64_si128(lane, k, 0x00);
  const __m128i hi = _mm_clmulepi64_si128(lane, k, 0x11);
  return _mm_xor_si128(_mm_xor_si128(lo, hi), next);
}

__m128i Load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

}  // namespace

std::uint32_t NyxCrc32FoldWide(const std::uint8_t* data, std::size_t n, std::uint32_t c) {
  __m128i x0 = _mm_xor_si128(Load(data), _mm_cvtsi32_si128(static_cast<int>(c)));
  __m128i x1 = Load(data + 16);
  __m128i x2 = Load(data + 32);
  __m128i x3 = Load(data + 48);
  data += 64;
  n -= 64;
  const __m128i k4 = _mm_set_epi64x(kFold4Hi, kFold4Lo);
  for (; n >= 64; n -= 64, data += 64) {
    x0 = Fold(x0, k4, Load(data));
    x1 = Fold(x1, k4, Load(data + 16));
    x2 = Fold(x2, k4, Load(data + 32));
    x3 = Fold(x3, k4, Load(data + 48));
  }
  const __m128i k1 = _mm_set_epi64x(kFold1Hi, kFold1Lo);
  x0 = Fold(x0, k1, x1);
  x0 = Fold(x0, k1, x2);
  x0 = Fold(x0, k1, x3);
  for (; n >= 16; n -= 16, data += 16) x0 = Fold(x0, k1, Load(data));

  // 128 bits to 64: the low half, times x^(128-32) mod P, onto the high.
  __m128i t = _mm_clmulepi64_si128(x0, k1, 0x10);
  x0 = _mm_xor_si128(_mm_srli_si128(x0, 8), t);
  // 64 bits to 32.
  const __m128i mask32 = _mm_set_epi32(0, 0, 0, -1);
  t = _mm_clmulepi64_si128(_mm_and_si128(x0, mask32), _mm_set_epi64x(0, kFold64), 0x00);
  x0 = _mm_xor_si128(_mm_srli_si128(x0, 4), t);
  // Barrett reduction to the 32-bit register.
  const __m128i poly = _mm_set_epi64x(kMu, kPoly);
  t = _mm_clmulepi64_si128(_mm_and_si128(x0, mask32), poly, 0x10);
  t = _mm_clmulepi64_si128(_mm_and_si128(t, mask32), poly, 0x00);
  x0 = _mm_xor_si128(x0, t);
  return static_cast<std::uint32_t>(_mm_extract_epi32(x0, 1));
}
#endif
