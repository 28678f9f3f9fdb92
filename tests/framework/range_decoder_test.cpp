/*
 * Checks a range decoder with adaptive cells in two ways: short byte streams whose values are
 * worked out by hand, and a long random round trip against gca::RangeEncoder. Each test wraps its
 * bytes in an Input, which attaches and starts the decoder, so decoding can begin at once. The
 * cells that hold the chances belong to the test and are passed to each call; decoder and encoder
 * stay in step only while both get the same operations, shifts and weights in the same order.
 */
#include "framework/archive/range_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "tools/gca/range_encoder.h"

namespace {

// The members are tied by address: the stream runs over bytes and the decoder is attached to
// stream. An Input must therefore stay where it was built, and bytes must keep its size.
struct Input {
  std::vector<std::uint8_t> bytes;
  NyxMemoryStream stream;
  NyxRangeDecoder decoder;

  explicit Input(std::vector<std::uint8_t> data) : bytes(std::move(data)) {
    stream.Open(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    decoder.Attach(&stream);
    decoder.Start();
  }
};

// 2048 is half of 4096, so a fresh cell favours neither decision. A symbol of n bits takes 2^n
// cells, used as a binary tree with its root at cell 1.
std::vector<std::uint32_t> Cells(std::size_t n) { return std::vector<std::uint32_t>(n, 2048); }

TEST(RangeDecoder, ZeroInputDecidesZeroEverywhere) {
  // Sizes 0 and 1 run out inside Start, which takes two bytes; missing bytes count as zeros, so
  // all three sizes decode alike.
  for (std::size_t size : {0u, 1u, 64u}) {
    SCOPED_TRACE(size);
    Input input(std::vector<std::uint8_t>(size, 0));
    auto tree = Cells(256);
    // At shift 5 a 0 raises a fresh cell by 2048 >> 5 = 64, which gives the 2112 below.
    EXPECT_EQ(input.decoder.DecodeBits(tree.data(), 8, 5), 0u);
    // The visited cells are the leftmost path: 1, 2, 4, ..., 128.
    for (std::uint32_t node = 1; node < 256; node *= 2) EXPECT_EQ(tree[node], 2112u) << node;
    EXPECT_EQ(tree[3], 2048u);
    auto model = Cells(32);
    EXPECT_EQ(input.decoder.DecodeInt(model.data(), 32, 6), 0x80000000u);
  }
}

TEST(RangeDecoder, OnesInputGivesTheLastSymbol) {
  Input input(std::vector<std::uint8_t>(16, 0xFF));
  auto tree = Cells(256);
  EXPECT_EQ(input.decoder.DecodeBits(tree.data(), 8, 5), 255u);
  auto model = Cells(32);
  // DecodeInt counts the 0 decisions before the first 1; a 1 at once means none, and the value 0.
  EXPECT_EQ(input.decoder.DecodeInt(model.data(), 32, 5), 0u);
}

TEST(RangeDecoder, StartTakesTwoBytesAndTheFirstDecisionThreeMore) {
  Input input(std::vector<std::uint8_t>{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE});
  EXPECT_EQ(input.stream.Tell(), 2u);
  auto tree = Cells(2);
  // A count of 0 makes no decision, so nothing is fetched; the first real decision moves the
  // position to 2 + 3.
  EXPECT_EQ(input.decoder.DecodeBits(tree.data(), 0, 5), 0u);
  EXPECT_EQ(input.stream.Tell(), 2u);
  input.decoder.DecodeBits(tree.data(), 1, 5);
  EXPECT_EQ(input.stream.Tell(), 5u);
  EXPECT_EQ(input.stream.IsEof(), 0u);
}

TEST(RangeDecoder, ReadingPastTheEndSetsTheEndFlagAndGivesZeros) {
  Input input(std::vector<std::uint8_t>{0x00, 0xFF, 0xFF});
  EXPECT_EQ(input.stream.IsEof(), 0u);
  auto model = Cells(32);
  // The window holds 0xFF 0xFF then zeros: the first decision is a 1.
  EXPECT_EQ(input.decoder.DecodeInt(model.data(), 32, 6), 0u);
  // Only one of the three bytes wanted was left. The position stops at the length and does not
  // count the missing two.
  EXPECT_EQ(input.stream.IsEof(), 1u);
  EXPECT_EQ(input.stream.Tell(), 3u);
}

// With chance 2048 in fresh cells every decision is one bit of the code, so
// streams can be written out by hand.
TEST(RangeDecoder, FreshCellsReadTheCodeBitByBit) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    std::uint32_t value;
  };
  // With n zeros before the 1, n above 0, the value is a 1 followed by n - 1 further bits: twelve
  // zeros give 2048, and 00000110100 adds 52, so 2100. After 32 zeros no closing 1 is read. The
  // leading 0x00 byte supplies none of the listed bits.
  const Case cases[] = {
      {{0x00, 0x60}, 1},                              // 0 1
      {{0x00, 0x38}, 3},                              // 0 0 1 | 1
      {{0x00, 0x00, 0x08, 0x34}, 2100},               // twelve 0s, 1 | 00000110100
      {{0x00, 0x00, 0x00, 0x00, 0x01}, 0x40000000u},  // 31 zeros, 1 | 30 zeros
      {{0x00}, 0x80000000u},                          // 32 zeros | 31 zeros
      {{0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFE}, 0xFFFFFFFFu},  // 32 zeros | 31 ones
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Input input(c.bytes);
    auto model = Cells(32);
    EXPECT_EQ(input.decoder.DecodeInt(model.data(), 32, 15), c.value);
  }
}

// Every operation of the decoder against its inverse in the encoder, with
// random values, shifts and weights; the cells of both sides must agree.
TEST(RangeDecoder, DecodesEveryOperationOfTheEncoder) {
  enum Op { kBits, kMixed, kEven, kInt, kIntMixed };
  struct Step {
    Op op;
    int count;
    std::uint32_t shift0, shift1, weight, value;
  };
  std::mt19937 engine(7);
  std::vector<Step> steps;
  for (int i = 0; i < 20000; ++i) {
    Step s{};
    s.op = static_cast<Op>(engine() % 5);
    s.shift0 = 1 + engine() % 15;
    s.shift1 = 1 + engine() % 15;
    s.weight = engine() % 5;
    if (s.op == kInt || s.op == kIntMixed) {
      s.count = 32;
      const std::uint32_t width = engine() % 33;
      // The random width spreads values over all magnitudes. Width 0 is set apart because shifting
      // 32 bits by 32 is undefined in C++.
      s.value = width == 0 ? 0 : static_cast<std::uint32_t>(engine()) >> (32 - width);
    } else {
      s.count = 8;
      // Skewed symbols let the cells drift far from their start.
      s.value = engine() % 4 == 0 ? engine() % 256 : engine() % 3;
    }
    steps.push_back(s);
  }
  steps.push_back({kInt, 32, 6, 6, 0, 0xFFFFFFFFu});
  steps.push_back({kInt, 32, 6, 6, 0, 0x80000000u});
  steps.push_back({kBits, 0, 5, 5, 0, 0});

  auto enc_tree0 = Cells(256), enc_tree1 = Cells(256), enc_model0 = Cells(32), enc_model1 = Cells(32);
  gca::RangeEncoder encoder;
  for (const Step& s : steps) {
    switch (s.op) {
      case kBits: encoder.EncodeBits(enc_tree0.data(), s.count, s.shift0, s.value); break;
      case kMixed:
        encoder.EncodeBitsMixed(enc_tree0.data(), enc_tree1.data(), s.count, s.shift0, s.shift1, s.weight, s.value);
        break;
      case kEven: encoder.EncodeBitsEven(enc_tree0.data(), enc_tree1.data(), s.count, s.shift0, s.shift1, s.value); break;
      case kInt: encoder.EncodeInt(enc_model0.data(), s.count, s.shift0, s.value); break;
      case kIntMixed:
        encoder.EncodeIntMixed(enc_model0.data(), enc_model1.data(), s.count, s.shift0, s.shift1, s.weight, s.value);
        break;
    }
  }
  Input input(encoder.Finish());
  auto tree0 = Cells(256), tree1 = Cells(256), model0 = Cells(32), model1 = Cells(32);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    std::uint32_t got = 0;
    switch (s.op) {
      case kBits: got = input.decoder.DecodeBits(tree0.data(), s.count, s.shift0); break;
      case kMixed:
        got = input.decoder.DecodeBitsMixed(tree0.data(), tree1.data(), s.count, s.shift0, s.shift1, s.weight);
        break;
      case kEven: got = input.decoder.DecodeBitsEven(tree0.data(), tree1.data(), s.count, s.shift0, s.shift1); break;
      case kInt: got = input.decoder.DecodeInt(model0.data(), s.count, s.shift0); break;
      case kIntMixed:
        got = input.decoder.DecodeIntMixed(model0.data(), model1.data(), s.count, s.shift0, s.shift1, s.weight);
        break;
    }
    // ASSERT, because after one wrong value the rest of the stream can no longer be expected to
    // decode in step.
    ASSERT_EQ(got, s.value) << "step " << i;
  }
  EXPECT_EQ(tree0, enc_tree0);
  EXPECT_EQ(tree1, enc_tree1);
  EXPECT_EQ(model0, enc_model0);
  EXPECT_EQ(model1, enc_model1);
}

// Weights above 4 give no proper chance; the decoder still keeps within its
// interval and ends, whatever the input.
TEST(RangeDecoder, LargeWeightsAndAnyInputStayBounded) {
  std::mt19937 engine(3);
  for (std::uint32_t weight = 5; weight < 16; ++weight) {
    std::vector<std::uint8_t> bytes(64);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(engine());
    Input input(bytes);
    auto tree0 = Cells(256), tree1 = Cells(256), model0 = Cells(32), model1 = Cells(32);
    for (int i = 0; i < 200; ++i) {
      EXPECT_LT(input.decoder.DecodeBitsMixed(tree0.data(), tree1.data(), 8, 0, 4, weight), 256u);
      input.decoder.DecodeIntMixed(model0.data(), model1.data(), 32, 3, 0, weight);
    }
    // tree0 and model1 are the arrays adapted with shift 0, the largest step a cell can take.
    for (std::uint32_t cell : tree0) EXPECT_LE(cell, 4096u);
    for (std::uint32_t cell : model1) EXPECT_LE(cell, 4096u);
  }
}

}  // namespace
