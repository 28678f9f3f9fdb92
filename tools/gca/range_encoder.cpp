/*
 * Narrows an interval, held in low_ and range_, with each binary decision and writes its bottom
 * out bytewise. Symbols go bit by bit through trees of adaptive chances; integers go as an
 * adaptive unary part followed by plain half-and-half bits. A chance is used first and its cells
 * adapted afterwards, so the caller's cells must start with the values the decoder starts with.
 * Finish comes last and only once, since it gives the byte buffer away.
 */
#include "tools/gca/range_encoder.h"

#include <bit>
#include <stdexcept>

namespace gca {

namespace {

constexpr std::uint32_t kBottom = 0x800000u;       // 2^23
constexpr std::uint32_t kWindowMask = 0x7FFFFFFFu;  // 31 bits of code
constexpr std::uint32_t kCarry = 0x80000000u;

// A cell is the chance of a 0 in 4096ths. With shift 5, 2048 becomes 2112 after a 0 and 1984 after
// a 1. A shift of 1 or more never brings a cell from inside the range to 0 or 4096; a shift of 0
// does so at once.
void Adapt(std::uint32_t& cell, std::uint32_t shift, std::uint32_t bit) {
  if (bit != 0) {
    cell -= cell >> shift;
  } else {
    cell += (4096 - cell) >> shift;
  }
}

// The weight counts quarters of cell1: cells 1000 and 3000 with weight 1 give 1500.
std::uint32_t Mix(std::uint32_t cell0, std::uint32_t cell1, std::uint32_t weight) {
  return (cell0 * (4 - weight) + cell1 * weight) >> 2;
}

void CheckWeight(std::uint32_t weight) {
  if (weight > 4) throw std::invalid_argument("mixing weight above 4");
}

std::uint32_t BitOf(std::uint32_t symbol, int count, int i) { return (symbol >> (count - 1 - i)) & 1; }

}  // namespace

RangeEncoder::RangeEncoder() { bytes_.push_back(0); }

// The decoder's code window holds 31 bits; the top 8 of them make the next
// byte of the stream.
void RangeEncoder::ShiftOutByte() {
  bytes_.push_back(static_cast<std::uint8_t>(low_ >> 23));
  low_ = (low_ << 8) & kWindowMask;
}

void RangeEncoder::Normalize() {
  // Afterwards range_ lies above 2^23 and at most at 2^31, so range_ >> 12 is at least 2048. A
  // range_ of 0 would loop forever, which the checks in EncodeDecision rule out.
  while (range_ <= kBottom) {
    ShiftOutByte();
    range_ <<= 8;
  }
}

// A carry out of the window runs back into the bytes already written. The
// interval never leaves [0, 1), so it stops before the leading byte.
void RangeEncoder::AddToLow(std::uint32_t amount) {
  // Both terms are below 2^31, so the sum fits 32 bits and bit 31 is exactly the carry.
  low_ += amount;
  if ((low_ & kCarry) == 0) return;
  low_ &= kWindowMask;
  // A byte that wraps to 0 hands the carry on to the one before it: 12 FF FF becomes 13 00 00.
  std::size_t i = bytes_.size() - 1;
  while (++bytes_[i] == 0) --i;
}

void RangeEncoder::EncodeDecision(std::uint32_t p, std::uint32_t bit) {
  Normalize();
  const std::uint32_t bound = (range_ >> 12) * p;
  if (bit == 0) {
    if (bound == 0) throw std::domain_error("a 0 decision of chance 0");
    range_ = bound;
  } else {
    // With p = 4096 a 1 has only the remainder of range_ / 4096 left to it, and nothing if range_
    // is a multiple of 4096.
    if (bound >= range_) throw std::domain_error("a 1 decision of chance 0");
    AddToLow(bound);
    range_ -= bound;
  }
}

void RangeEncoder::EncodePlain(std::uint32_t bit) {
  Normalize();
  const std::uint32_t half = range_ >> 1;
  if (bit == 0) {
    range_ = half;
  } else {
    AddToLow(half);
    range_ -= half;
  }
}

void RangeEncoder::EncodeBits(std::uint32_t* tree, int count, std::uint32_t shift, std::uint32_t symbol) {
  // The root is cell 1 and cell 0 stays unused; the symbol 5 in 3 bits uses cells 1, 3 and 6.
  std::uint32_t node = 1;
  for (int i = 0; i < count; ++i) {
    const std::uint32_t bit = BitOf(symbol, count, i);
    EncodeDecision(tree[node], bit);
    Adapt(tree[node], shift, bit);
    node = 2 * node + bit;
  }
}

void RangeEncoder::EncodeBitsMixed(std::uint32_t* tree0, std::uint32_t* tree1, int count, std::uint32_t shift0,
                                   std::uint32_t shift1, std::uint32_t weight, std::uint32_t symbol) {
  // Checked before anything is coded, so a throw leaves the stream and the cells as they were.
  CheckWeight(weight);
  std::uint32_t node = 1;
  for (int i = 0; i < count; ++i) {
    const std::uint32_t bit = BitOf(symbol, count, i);
    EncodeDecision(Mix(tree0[node], tree1[node], weight), bit);
    Adapt(tree0[node], shift0, bit);
    Adapt(tree1[node], shift1, bit);
    node = 2 * node + bit;
  }
}

void RangeEncoder::EncodeBitsEven(std::uint32_t* tree0, std::uint32_t* tree1, int count, std::uint32_t shift0,
                                  std::uint32_t shift1, std::uint32_t symbol) {
  std::uint32_t node = 1;
  for (int i = 0; i < count; ++i) {
    const std::uint32_t bit = BitOf(symbol, count, i);
    EncodeDecision((tree0[node] + tree1[node]) >> 1, bit);
    Adapt(tree0[node], shift0, bit);
    Adapt(tree1[node], shift1, bit);
    node = 2 * node + bit;
  }
}

template <typename Chance, typename AdaptCells>
void RangeEncoder::EncodeIntWith(int count, std::uint32_t value, Chance chance, AdaptCells adapt) {
  // k zeros, then a 1 unless all count positions were taken: 0 and 1 stand
  // for themselves, 2^(k-1) .. 2^k - 1 for k >= 2 with k - 1 plain bits.
  const int k = value < 2 ? static_cast<int>(value) : std::bit_width(value);
  if (k > count) throw std::invalid_argument("integer too large for its model");
  for (int j = 0; j < k; ++j) {
    EncodeDecision(chance(j), 0);
    adapt(j, 0);
  }
  // Position count would lie past the model's cells, so a full unary part has no closing 1.
  if (k < count) {
    EncodeDecision(chance(k), 1);
    adapt(k, 1);
  }
  // The top bit is implied by k and left out: 5 has k = 3 and sends 0, then 1.
  for (int i = k - 2; i >= 0; --i) EncodePlain((value >> i) & 1);
}

void RangeEncoder::EncodeInt(std::uint32_t* model, int count, std::uint32_t shift, std::uint32_t value) {
  EncodeIntWith(
      count, value, [&](int j) { return model[j]; }, [&](int j, std::uint32_t bit) { Adapt(model[j], shift, bit); });
}

void RangeEncoder::EncodeIntMixed(std::uint32_t* model0, std::uint32_t* model1, int count, std::uint32_t shift0,
                                  std::uint32_t shift1, std::uint32_t weight, std::uint32_t value) {
  CheckWeight(weight);
  EncodeIntWith(
      count, value, [&](int j) { return Mix(model0[j], model1[j], weight); },
      [&](int j, std::uint32_t bit) {
        Adapt(model0[j], shift0, bit);
        Adapt(model1[j], shift1, bit);
      });
}

// The bottom of the interval, followed by the zeros that the decoder reads
// past the end, lies inside the interval.
std::vector<std::uint8_t> RangeEncoder::Finish() {
  // Three bytes would leave 7 of the 31 bits of low_ unwritten.
  for (int i = 0; i < 4; ++i) ShiftOutByte();
  while (!bytes_.empty() && bytes_.back() == 0) bytes_.pop_back();
  return std::move(bytes_);
}

}  // namespace gca
