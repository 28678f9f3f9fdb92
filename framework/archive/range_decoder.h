#pragma once
// The decoding half of a range coder with 32-bit code values (7 extra bits,
// bottom value 2^23), used as a binary coder: every decision is a 0 or a 1
// whose chance of 0 comes from an adaptive 12-bit cell. Multi-bit values are
// built from binary decisions: symbols from bit trees, integers from a
// unary part followed by plain bits.
//
// Bytes are taken straight out of the memory stream's block; past its end
// they read as 0 and the stream's end flag is set, which is not an error.
// The decoder keeps low < range whatever the input, so range never reaches
// 0 and normalisation always ends.
#include <cstdint>

#include "framework/streams/memory_stream.h"

class NyxRangeDecoder {
 public:
  NyxRangeDecoder() = default;
  NyxRangeDecoder(const NyxRangeDecoder&) = delete;
  NyxRangeDecoder& operator=(const NyxRangeDecoder&) = delete;

  // The stream stays the caller's. Returns 1.
  int Attach(NyxMemoryStream* stream) {
    input_ = stream;
    return 1;
  }

  // Discards the coder's leading byte and takes the first bits of the code.
  void Start() {
    input_->TakeByte();
    last_ = input_->TakeByte();
    low_ = last_ >> 1;
    range_ = 0x80;
  }

  // A symbol of count bits, most significant first, from the tree of
  // 2^count cells whose first cell is tree; the visited cells adapt with
  // shift.
  std::uint32_t DecodeBits(std::uint32_t* tree, int count, std::uint32_t shift) {
    std::uint32_t node = 1;
    std::uint32_t result = 0;
    for (int i = 0; i < count; ++i) {
      const std::uint32_t bit = Decide(tree[node]);
      Adapt(tree[node], shift, bit);
      node = 2 * node + bit;
      result = 2 * result + bit;
    }
    return result;
  }

  // A symbol from the mix of two trees: chance (t0 (4 - weight) + t1 weight)
  // / 4, all modulo 2^32; both trees adapt, each with its own shift.
  std::uint32_t DecodeBitsMixed(std::uint32_t* tree0, std::uint32_t* tree1, int count, std::uint32_t shift0,
                                std::uint32_t shift1, std::uint32_t weight) {
    std::uint32_t node = 1;
    std::uint32_t result = 0;
    for (int i = 0; i < count; ++i) {
      const std::uint32_t bit = Decide(Mix(tree0[node], tree1[node], weight));
      Adapt(tree0[node], shift0, bit);
      Adapt(tree1[node], shift1, bit);
      node = 2 * node + bit;
      result = 2 * result + bit;
    }
    return result;
  }

  // As DecodeBitsMixed with both trees weighted equally.
  std::uint32_t DecodeBitsEven(std::uint32_t* tree0, std::uint32_t* tree1, int count, std::uint32_t shift0,
                               std::uint32_t shift1) {
    std::uint32_t node = 1;
    std::uint32_t result = 0;
    for (int i = 0; i < count; ++i) {
      const std::uint32_t bit = Decide((tree0[node] + tree1[node]) >> 1);
      Adapt(tree0[node], shift0, bit);
      Adapt(tree1[node], shift1, bit);
      node = 2 * node + bit;
      result = 2 * result + bit;
    }
    return result;
  }

  // An integer: k zero decisions (cell j decides the j-th, at most count of
  // them, count <= 32), ended by a 1 unless count were taken; 0 and 1 stand
  // for themselves, a larger k for 2^(k-1) plus k - 1 plain bits.
  std::uint32_t DecodeInt(std::uint32_t* model, int count, std::uint32_t shift) {
    int k = 0;
    while (k < count) {
      const std::uint32_t bit = Decide(model[k]);
      Adapt(model[k], shift, bit);
      if (bit != 0) break;
      ++k;
    }
    return FinishInt(k);
  }

  // As DecodeInt with the weighted mix of two models, both adapting.
  std::uint32_t DecodeIntMixed(std::uint32_t* model0, std::uint32_t* model1, int count, std::uint32_t shift0,
                               std::uint32_t shift1, std::uint32_t weight) {
    int k = 0;
    while (k < count) {
      const std::uint32_t bit = Decide(Mix(model0[k], model1[k], weight));
      Adapt(model0[k], shift0, bit);
      Adapt(model1[k], shift1, bit);
      if (bit != 0) break;
      ++k;
    }
    return FinishInt(k);
  }

 private:
  static std::uint32_t Mix(std::uint32_t cell0, std::uint32_t cell1, std::uint32_t weight) {
    return (cell0 * (4 - weight) + cell1 * weight) >> 2;
  }

  // A 0 moves the cell towards 4096, a 1 towards 0. Decisions are close to
  // random, so both this and Decide choose by masks rather than branches.
  static void Adapt(std::uint32_t& cell, std::uint32_t shift, std::uint32_t bit) {
    const std::uint32_t ones = 0u - bit;
    cell = cell + (((4096 - cell) >> shift) & ~ones) - ((cell >> shift) & ones);
  }

  // Brings range above 2^23, shifting in the next byte of the code, whose
  // first bit lands below the last bit of the byte before.
  void Normalize() {
    while (range_ <= 0x800000u) {
      const std::uint32_t b = input_->TakeByte();
      low_ = (low_ << 8) | ((last_ & 1) << 7) | (b >> 1);
      last_ = b;
      range_ <<= 8;
    }
  }

  // One decision with chance p of 0, in 4096ths.
  std::uint32_t Decide(std::uint32_t p) {
    Normalize();
    const std::uint32_t bound = (range_ >> 12) * p;
    const std::uint32_t bit = low_ >= bound ? 1 : 0;
    const std::uint32_t ones = 0u - bit;
    low_ -= bound & ones;
    range_ = (bound & ~ones) | ((range_ - bound) & ones);
    return bit;
  }

  // One decision of even chance, by masks as well: these bits are as good
  // as random.
  std::uint32_t DecidePlain() {
    Normalize();
    const std::uint32_t half = range_ >> 1;
    const std::uint32_t bit = low_ >= half ? 1 : 0;
    const std::uint32_t ones = 0u - bit;
    low_ -= half & ones;
    range_ = (half & ~ones) | ((range_ - half) & ones);
    return bit;
  }

  std::uint32_t FinishInt(int k) {
    if (k <= 1) return static_cast<std::uint32_t>(k);
    std::uint32_t value = 1;
    for (int i = 1; i < k; ++i) value = (value << 1) | DecidePlain();
    return value;
  }

  std::uint32_t low_ = 0;    // the code relative to the bottom of the interval
  std::uint32_t range_ = 0;  // the width of the interval
  std::uint32_t last_ = 0;   // the byte taken last
  NyxMemoryStream* input_ = nullptr;
};
