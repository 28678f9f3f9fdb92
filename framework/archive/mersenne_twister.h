#pragma once
// The MT19937 generator of Matsumoto and Nishimura, producing its outputs in
// batches of 624. Copies continue with the same outputs. On processors with
// the wide path (framework/util/cpu_path.h) a batch is made eight words at
// a time, with the same results.
#include <cstdint>

class NyxMersenneTwister {
 public:
  static constexpr int kStateWords = 624;

  // Seeded with kNyxDefaultSeed.
  NyxMersenneTwister();
  NyxMersenneTwister(const NyxMersenneTwister&) = default;
  NyxMersenneTwister& operator=(const NyxMersenneTwister&) = default;
  virtual ~NyxMersenneTwister() = default;

  // The 624 state words that the 1998 reference seeding makes of seed (two
  // steps of the generator x = 69069 x + 1 per word).
  static void ReferenceState(std::uint32_t seed, std::uint32_t* words);

  // Reference seeding, then a generation.
  void Seed(std::uint32_t seed);
  // State word i = words[i mod n] (n >= 1; nothing happens otherwise), then
  // a generation.
  void SeedWords(const std::uint32_t* words, int n);
  // The next output; a new batch is generated after every 624.
  std::uint32_t Next();
  // Twists the whole state and tempers it into the next 624 outputs.
  void Generate();
  // The next eight outputs into out, as eight calls of Next would give them.
  void NextEight(std::uint32_t* out);
  // Up to groups groups of eight of the next outputs, in place, as calls of
  // NextEight would give them: a pointer to them and, in *taken, how many
  // groups. None are taken where the outputs left in the batch do not begin
  // a group of eight (the caller goes on with NextEight).
  const std::uint32_t* TakeEights(std::uint32_t groups, std::uint32_t* taken);

  // Whether batches are made eight words at a time; chosen at construction
  // (the wide path of the process), and only ever on where the processor
  // has it.
  bool UsesVectorVariant() const { return use_vector_ != 0; }
  void SetVectorVariant(bool on);

 private:
  // Word 624 only carries the new word 0 into the last step of a twist.
  std::uint32_t state_[kStateWords + 1] = {};
  std::uint32_t outputs_[kStateWords] = {};
  std::uint32_t index_ = 0;
  std::uint32_t use_vector_ = 0;
};
