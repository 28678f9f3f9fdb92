// The MT19937 twist and tempering, eight words per step. Within the first
// pass every word read lies ahead of the words written; within the second
// the far word lies 227 words behind, well outside an eight-word step, so
// the steps give the words of the plain one-at-a-time passes.
#if defined(KAME_WIDE_PATH)
#include <immintrin.h>

#include "framework/archive/mersenne_twister_wide.h"

namespace {

constexpr int kWords = 624;
constexpr int kFirstPass = 227;

__m256i Load(const std::uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
void Store(std::uint32_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

__m256i Twist(__m256i upper, __m256i lower, __m256i far) {
  const __m256i y = _mm256_or_si256(_mm256_and_si256(upper, _mm256_set1_epi32(static_cast<int>(0x80000000u))),
                                    _mm256_and_si256(lower, _mm256_set1_epi32(0x7FFFFFFF)));
  const __m256i odd = _mm256_sub_epi32(_mm256_setzero_si256(), _mm256_and_si256(y, _mm256_set1_epi32(1)));
  const __m256i matrix = _mm256_and_si256(odd, _mm256_set1_epi32(static_cast<int>(0x9908B0DFu)));
  return _mm256_xor_si256(_mm256_xor_si256(far, _mm256_srli_epi32(y, 1)), matrix);
}

std::uint32_t TwistOne(std::uint32_t upper, std::uint32_t lower, std::uint32_t far) {
  const std::uint32_t y = (upper & 0x80000000u) | (lower & 0x7FFFFFFFu);
  return far ^ (y >> 1) ^ ((0u - (y & 1)) & 0x9908B0DFu);
}

__m256i Temper(__m256i y) {
  y = _mm256_xor_si256(y, _mm256_srli_epi32(y, 11));
  y = _mm256_xor_si256(y, _mm256_and_si256(_mm256_slli_epi32(y, 7), _mm256_set1_epi32(static_cast<int>(0x9D2C5680u))));
  y = _mm256_xor_si256(y, _mm256_and_si256(_mm256_slli_epi32(y, 15), _mm256_set1_epi32(static_cast<int>(0xEFC60000u))));
  return _mm256_xor_si256(y, _mm256_srli_epi32(y, 18));
}

}  // namespace

void NyxMtGenerateWide(std::uint32_t* state, std::uint32_t* outputs) {
  int k = 0;
  for (; k + 8 <= kFirstPass; k += 8) {
    Store(state + k, Twist(Load(state + k), Load(state + k + 1), Load(state + k + kWords - kFirstPass)));
  }
  for (; k < kFirstPass; ++k) state[k] = TwistOne(state[k], state[k + 1], state[k + kWords - kFirstPass]);
  state[kWords] = state[0];
  for (; k + 8 <= kWords; k += 8) {
    Store(state + k, Twist(Load(state + k), Load(state + k + 1), Load(state + k - kFirstPass)));
  }
  for (; k < kWords; ++k) state[k] = TwistOne(state[k], state[k + 1], state[k - kFirstPass]);
  for (k = 0; k < kWords; k += 8) Store(outputs + k, Temper(Load(state + k)));
}
#endif
