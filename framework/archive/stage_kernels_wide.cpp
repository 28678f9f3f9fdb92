// The wide entropy-stage kernels: the move-to-front shift is the same work
// for every index from 16 on, sixteen 16-byte pieces of the table each
// blended with itself moved up one byte under a mask of the places above
// the index, so no loop depends on the index; below 16 one piece does.
#if defined(KAME_WIDE_PATH)
#include <immintrin.h>

#include "framework/archive/stage_kernel.h"
#include "framework/archive/stage_loop.h"

namespace {

// Each place of the table with its top bit flipped, so that a signed byte
// comparison orders places as unsigned ones.
struct Places {
  alignas(16) std::uint8_t bytes[256];
  constexpr Places() : bytes() {
    for (int i = 0; i < 256; ++i) bytes[i] = static_cast<std::uint8_t>(i ^ 0x80);
  }
};
constexpr Places kPlaces;

// One piece: the table's bytes at piece, each moved up one place from the
// one before (before: the previous piece) where the place is up to the
// index.
inline __attribute__((always_inline)) __m128i ShiftPiece(std::uint8_t* table, int piece, __m128i before,
                                                       __m128i flipped_index) {
  auto* at = reinterpret_cast<__m128i*>(table + 16 * piece);
  const __m128i entries = _mm_load_si128(at);
  const __m128i moved = _mm_alignr_epi8(entries, before, 15);
  // Places above the index keep their entry.
  const __m128i keep =
      _mm_cmpgt_epi8(_mm_load_si128(reinterpret_cast<const __m128i*>(kPlaces.bytes + 16 * piece)), flipped_index);
  _mm_store_si128(at, _mm_blendv_epi8(moved, entries, keep));
  return entries;
}

// Indexes below 16, the most frequent in well-compressed data, change the
// first piece alone; the others take all sixteen.
struct BlendingMoveToFront {
  static inline __attribute__((always_inline)) std::uint8_t Take(std::uint8_t* table, std::uint32_t index) {
    const std::uint8_t byte = table[index];
    const __m128i flipped_index = _mm_set1_epi8(static_cast<char>(index ^ 0x80));
    __m128i before = _mm_set1_epi8(static_cast<char>(byte));
    if (index < 16) {
      ShiftPiece(table, 0, before, flipped_index);
      return byte;
    }
#pragma GCC unroll 16
    for (int piece = 0; piece < 16; ++piece) before = ShiftPiece(table, piece, before, flipped_index);
    return byte;
  }
};

}  // namespace

NyxStageKernel NyxWideStageKernel(const GcfStageParams& params) {
  return stage_loop::Select<BlendingMoveToFront>(params);
}
#endif
