/*
 * Checks the expansion of LZP blocks: a bit stream gives literal counts and match lengths in turn,
 * literals come from a separate array, and a match copies from the position that a table holds for
 * the two bytes before it. The table and the output buffer belong to the reader and keep their
 * contents from one call to the next, which several tests rely on. Expand and ExpectFormatError
 * run one stream each, for the good and the failing cases.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/archive/archive_reader.h"
#include "framework/util/exception.h"
#include "tests/framework/archive_reader_probe.h"
#include "tests/framework/code_bits_fixture.h"
#include "tools/gca/lzp_encoder.h"
#include "tools/gca/sample_data.h"

namespace {

using Probe = NyxArchiveReaderProbe;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Unary parts of the LZP stream's integers: k zeros then a 1, then the k - 1
// low bits (for k >= 2).
const char* const kCount4 = "0001 00";  // 4
const char* const kCount0 = "1";        // 0 (and a match length of 64)
// Two zeros leave one low bit, so the value is 2^1 + 0 = 2; in the same way the three zeros of
// kCount4 give 2^2 + 0 = 4.
const char* const kCount2 = "001 0";    // 2

class LzpExpandTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(reader_.AllocBuffers(), 1); }

  // Expands into the output buffer; the result is its first length bytes.
  std::vector<std::uint8_t> Expand(const std::vector<std::uint8_t>& literals, std::vector<std::uint8_t> stream,
                                   std::uint32_t length) {
    // Open takes a pointer to writable bytes, so the stream comes in by value and stays alive in
    // this call while the reader draws from it.
    NyxMemoryStream lzp;
    lzp.Open(stream.data(), static_cast<std::uint32_t>(stream.size()));
    std::uint8_t* out = Probe::OutputBuffer(reader_);
    EXPECT_EQ(reader_.ExpandLzp(out, literals.data(), static_cast<std::uint32_t>(literals.size()), &lzp, length), 1);
    return {out, out + length};
  }

  void ExpectFormatError(const std::vector<std::uint8_t>& literals, std::vector<std::uint8_t> stream,
                         std::uint32_t length) {
    NyxMemoryStream lzp;
    lzp.Open(stream.data(), static_cast<std::uint32_t>(stream.size()));
    // The error code matters as well as the type, and EXPECT_THROW would check the type alone.
    try {
      reader_.ExpandLzp(Probe::OutputBuffer(reader_), literals.data(), static_cast<std::uint32_t>(literals.size()),
                        &lzp, length);
      ADD_FAILURE() << "no exception";
    } catch (const NyxException& e) {
      EXPECT_EQ(e.GetCode(), NyxException::ReadFailed);
    }
  }

  NyxArchiveReader reader_;
};

TEST_F(LzpExpandTest, OverlappingMatchRepeatsAShortPeriod) {
  // Four literals, then a match of 64 that copies from position 2.
  const auto out = Expand(Bytes("abab"), CodeBits(std::string(kCount4) + "1"), 68);
  // The source lies two bytes behind the target, so the match soon reads bytes it has just
  // written. A copy that assumes separate ranges could not be relied on to give the 34 pairs.
  std::string expected;
  for (int i = 0; i < 34; ++i) expected += "ab";
  EXPECT_EQ(out, Bytes(expected));
  // Each position is recorded under the two bytes before it, the earlier one high, with zeros
  // before the start. "ab" precedes the even positions from 2, so its last entry is 66; "ba"
  // precedes the odd ones from 3, up to 67. Position 68 is the end and gets no entry.
  const std::int32_t* table = Probe::LzpTable(reader_);
  EXPECT_EQ(table[0x0000], 0);
  EXPECT_EQ(table[0x0061], 1);
  EXPECT_EQ(table[0x6162], 66);
  EXPECT_EQ(table[0x6261], 67);
}

TEST_F(LzpExpandTest, EmptyOutputDecodesNothing) {
  std::uint8_t* out = Probe::OutputBuffer(reader_);
  out[0] = 0xEE;
  // The stream does hold a count of 4, but a length of 0 ends the work before anything is written
  // or recorded; -1 marks an empty table entry.
  EXPECT_TRUE(Expand(Bytes("ab"), CodeBits("0001 00"), 0).empty());
  EXPECT_EQ(out[0], 0xEE);
  EXPECT_EQ(Probe::LzpTable(reader_)[0], -1);
}

TEST_F(LzpExpandTest, MalformedStreamsAreFormatErrors) {
  struct Case {
    const char* what;
    std::string literals;
    std::string bits;
    std::uint32_t length;
  };
  const std::string ones31(31, '1');
  const std::string zeros32(32, '0');
  // The cases share one reader whose table lasts between calls, so the unrecorded context is tried
  // first, while entry 0x0000 is still empty. In the wrap case, 32 zeros and 31 one bits give 2^31
  // + 2^31 - 1 = 2^32 - 1, before the 64 is added.
  const Case cases[] = {
      {"a match at a context never recorded", "ab", kCount0, 100},
      {"more literals than the transform holds", "abc", kCount4, 100},
      {"a literal run past the output", "abab", kCount4, 3},
      {"a match past the output", "abab", std::string(kCount4) + "1", 67},
      // A length of 2^32 - 1 + 64 would wrap to 63 in 32 bits and fit.
      {"a match length that wraps", "abab", std::string(kCount4) + zeros32 + ones31, 67},
      {"an empty stream asks for 2^31 literals", "abab", "", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectFormatError(Bytes(c.literals), CodeBits(c.bits), c.length);
  }
}

TEST_F(LzpExpandTest, ArgumentsOutsideTheWorkAreasAreFormatErrors) {
  const std::vector<std::uint8_t> literals(NyxArchiveReader::kTransformBufferSize + 1, 'a');
  // Four literals for a length of 4 would decode, so the size of the literal array alone has to
  // cause this refusal.
  ExpectFormatError(literals, CodeBits(kCount4), 4);
  ExpectFormatError(Bytes("abab"), CodeBits(kCount4), NyxArchiveReader::kOutputBufferSize + 1);
}

TEST_F(LzpExpandTest, PredictionFromAnEarlierBlockBeyondTheOutputFails) {
  const std::vector<std::uint8_t> run(1000, 'a');
  const gca::LzpResult earlier = gca::EncodeLzp(run.data(), 1000, true);
  ASSERT_EQ(Expand(earlier.literals, earlier.stream, 1000), run);
  // Positions 2 to 999 all follow "aa", and the last one recorded wins. The next block needs 2 +
  // 64 = 66 of its 100 bytes, so its length is not what fails.
  ASSERT_EQ(Probe::LzpTable(reader_)[0x6161], 999);
  // Two literals, then a match whose context "aa" points at 999, past 2.
  ExpectFormatError(Bytes("aa"), CodeBits(std::string(kCount2) + "1"), 100);
}

TEST_F(LzpExpandTest, PredictionOfTheCurrentPositionTakesTheBytesLeftThere) {
  // "bc" occurs once in this data, so its entry stays at 2. A source equal to the current position
  // is accepted, while one after it is refused, as in the test above.
  std::vector<std::uint8_t> earlier_data = Bytes("bc");
  earlier_data.resize(80, 'Q');
  const gca::LzpResult earlier = gca::EncodeLzp(earlier_data.data(), 80, true);
  ASSERT_EQ(Expand(earlier.literals, earlier.stream, 80), earlier_data);
  // "bc" again: the context before position 2 was recorded at 2 by the
  // earlier block, so the match copies the bytes that block left.
  std::vector<std::uint8_t> expected = Bytes("bc");
  expected.resize(66, 'Q');
  EXPECT_EQ(Expand(Bytes("bc"), CodeBits(std::string(kCount2) + "1"), 66), expected);
}

TEST_F(LzpExpandTest, DecodesTheEncoderWithAFreshOrAUsedTable) {
  const std::vector<std::uint8_t> samples[] = {
      gca::SampleText(200000, 1), gca::SampleBitmapRows(200000, 2), gca::SamplePcm(100000, 3),
      gca::SampleNoise(50000, 4), std::vector<std::uint8_t>(70000, 0), Bytes("x")};
  // This reader goes through all samples with the table and output of the earlier ones still in
  // place, while fresh starts empty each time. Both must give the same bytes.
  NyxArchiveReader used;
  ASSERT_EQ(used.AllocBuffers(), 1);
  for (bool matches : {true, false}) {
    for (const auto& data : samples) {
      SCOPED_TRACE(testing::Message() << "matches " << matches << " size " << data.size());
      const auto length = static_cast<std::uint32_t>(data.size());
      const gca::LzpResult lzp = gca::EncodeLzp(data.data(), length, matches);
      if (!matches) {
        EXPECT_EQ(lzp.literals, data);
      }
      NyxArchiveReader fresh;
      ASSERT_EQ(fresh.AllocBuffers(), 1);
      for (NyxArchiveReader* reader : {&fresh, &used}) {
        auto stream = lzp.stream;
        NyxMemoryStream input;
        input.Open(stream.data(), static_cast<std::uint32_t>(stream.size()));
        std::uint8_t* out = Probe::OutputBuffer(*reader);
        EXPECT_EQ(reader->ExpandLzp(out, lzp.literals.data(), static_cast<std::uint32_t>(lzp.literals.size()),
                                    &input, length),
                  1);
        EXPECT_TRUE(std::equal(data.begin(), data.end(), out));
      }
    }
  }
  const auto redundant = gca::SampleBitmapRows(200000, 2);
  // Guards the round trips themselves: an encoder that found no matches could pass them with
  // literals alone.
  EXPECT_LT(gca::EncodeLzp(redundant.data(), 200000, true).literals.size(), 100000u);
}

// A length of 0 succeeds on a reader with buffers, so missing buffers must be noticed before that
// early way out.
TEST(LzpExpand, WithoutWorkBuffersIsAFormatError) {
  NyxArchiveReader reader;
  NyxMemoryStream lzp;
  std::uint8_t out[4];
  EXPECT_THROW(reader.ExpandLzp(out, out, 0, &lzp, 0), NyxException);
}

}  // namespace
