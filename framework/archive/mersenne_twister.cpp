/*
 * Keeps a 624-word state and a batch of tempered outputs, which callers consume through one shared
 * index. Both ways of seeding fill the state and generate at once, which resets the index, so
 * outputs left over from the earlier state are dropped. The reading methods advance the index and
 * generate again once it has reached 624.
 */
#include "framework/archive/mersenne_twister.h"

#include <algorithm>
#include <cstring>

#include "framework/archive/archive_settings.h"
#include "framework/archive/mersenne_twister_wide.h"
#include "framework/util/cpu_path.h"

namespace {

constexpr int kShift = 397;
constexpr std::uint32_t kMatrix = 0x9908B0DFu;
constexpr std::uint32_t kUpperMask = 0x80000000u;
constexpr std::uint32_t kLowerMask = 0x7FFFFFFFu;
constexpr std::uint32_t kSeedMultiplier = 69069u;

// The matrix word is added by a mask rather than a branch, which lets the
// compiler vectorise the passes.
std::uint32_t Twist(std::uint32_t upper, std::uint32_t lower, std::uint32_t far) {
  const std::uint32_t y = (upper & kUpperMask) | (lower & kLowerMask);
  return far ^ (y >> 1) ^ ((0u - (y & 1)) & kMatrix);
}

std::uint32_t Temper(std::uint32_t y) {
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return y;
}

}  // namespace

NyxMersenneTwister::NyxMersenneTwister() : use_vector_(NyxChosenCpuPath() == NyxCpuPath::Wide ? 1 : 0) {
  Seed(kNyxDefaultSeed);
}

void NyxMersenneTwister::SetVectorVariant(bool on) { use_vector_ = on && NyxCpuHasWidePath() ? 1 : 0; }

void NyxMersenneTwister::ReferenceState(std::uint32_t seed, std::uint32_t* words) {
  for (int i = 0; i < kStateWords; ++i) {
    // Each word joins the high halves of two successive seed values, the earlier one on top.
    words[i] = seed & 0xFFFF0000u;
    seed = kSeedMultiplier * seed + 1;
    words[i] |= seed >> 16;
    seed = kSeedMultiplier * seed + 1;
  }
}

void NyxMersenneTwister::Seed(std::uint32_t seed) {
  ReferenceState(seed, state_);
  Generate();
}

void NyxMersenneTwister::SeedWords(const std::uint32_t* words, int n) {
  if (words == nullptr || n < 1) return;
  for (int i = 0; i < kStateWords; ++i) state_[i] = words[i % n];
  Generate();
}

std::uint32_t NyxMersenneTwister::Next() {
  if (index_ >= kStateWords) Generate();
  return outputs_[index_++];
}

void NyxMersenneTwister::NextEight(std::uint32_t* out) {
  // A group that straddles two batches goes through Next: at index_ 620, four outputs come from
  // the old batch and four from the new one.
  if (index_ + 8 > kStateWords) {
    for (int i = 0; i < 8; ++i) out[i] = Next();
    return;
  }
  std::memcpy(out, outputs_ + index_, 8 * sizeof(std::uint32_t));
  index_ += 8;
}

const std::uint32_t* NyxMersenneTwister::TakeEights(std::uint32_t groups, std::uint32_t* taken) {
  if (index_ >= kStateWords) Generate();
  const std::uint32_t* at = outputs_ + index_;
  *taken = index_ % 8 != 0 ? 0 : std::min<std::uint32_t>(groups, (kStateWords - index_) / 8);
  // With index_ 608 and groups 5, two groups are taken and index_ becomes 624; the returned
  // pointer holds good only until the next generation overwrites outputs_.
  index_ += 8 * *taken;
  return at;
}

void NyxMersenneTwister::Generate() {
  index_ = 0;
#if defined(KAME_WIDE_PATH)
  if (use_vector_ != 0) {
    NyxMtGenerateWide(state_, outputs_);
    return;
  }
#endif
  constexpr int kFirstPass = kStateWords - kShift;  // 227
  for (int k = 0; k < kFirstPass; ++k) state_[k] = Twist(state_[k], state_[k + 1], state_[k + kShift]);
  state_[kStateWords] = state_[0];
  // The far word k + 397 wraps round to k - 227, which is already renewed by then; at k = 623 the
  // spare word supplies the new word 0.
  for (int k = kFirstPass; k < kStateWords; ++k) {
    state_[k] = Twist(state_[k], state_[k + 1], state_[k - kFirstPass]);
  }
  for (int k = 0; k < kStateWords; ++k) outputs_[k] = Temper(state_[k]);
}
