/*
 * Checks the archive reader's inverse Burrows-Wheeler transform against known strings, against a
 * forward transform, and against a plain reference that follows the links one byte at a time. The
 * round trips go through Invert, which also watches for a write past the end of the output. The
 * fixture allocates the reader's work buffers before each test, because the transform refuses to
 * run without them. Success is a return of 1, while bad arguments arrive as a NyxException.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "framework/archive/archive_reader.h"
#include "framework/util/exception.h"
#include "tools/gca/forward_bwt.h"
#include "tools/gca/sample_data.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class InverseBwtTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(reader_.AllocBuffers(), 1); }

  std::vector<std::uint8_t> Invert(const std::vector<std::uint8_t>& last, std::uint32_t primary) {
    // One byte more than the data is allocated and filled with 0xEE; if that last byte changes,
    // the transform wrote past last.size() bytes.
    std::vector<std::uint8_t> out(last.size() + 1, 0xEE);
    EXPECT_EQ(reader_.InverseBwt(out.data(), last.data(), static_cast<std::uint32_t>(last.size()), primary), 1);
    EXPECT_EQ(out.back(), 0xEE);
    out.pop_back();
    return out;
  }

  NyxArchiveReader reader_;
};

TEST_F(InverseBwtTest, KnownTransforms) {
  struct Case {
    std::string last;
    std::uint32_t primary;
    std::string original;
  };
  // Trace of the first case: the sorted column is aaabnn, so the links are 3, 4, 5, 2, 0, 1. From
  // row 3 the walk visits 2, 5, 1, 4, 0, 3 and reads b, a, n, a, n, a. For bbaa the links form two
  // cycles of two rows, so rows 0 and 1 both spell abab by going round twice.
  const Case cases[] = {
      {"nnbaaa", 3, "banana"},
      {"rdarcaaaabb", 2, "abracadabra"},
      {"x", 0, "x"},
      {"bbaa", 0, "abab"},
      {"bbaa", 1, "abab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.original);
    EXPECT_EQ(Invert(Bytes(c.last), c.primary), Bytes(c.original));
  }
}

TEST_F(InverseBwtTest, EmptyInputWritesNothing) {
  std::uint8_t out = 0xEE;
  // Primary 0 is not below a length of 0, so an empty block has to be exempt from the range check
  // on the primary row.
  EXPECT_EQ(reader_.InverseBwt(&out, nullptr, 0, 0), 1);
  EXPECT_EQ(out, 0xEE);
}

TEST_F(InverseBwtTest, InvertsTheForwardTransformOfEveryKindOfData) {
  // The mixed sample has exactly kTransformVectorEntries bytes, the largest length accepted; one
  // more is refused in a later test.
  const std::vector<std::uint8_t> samples[] = {
      gca::SampleText(100000, 1),
      gca::SampleBitmapRows(100000, 2),
      gca::SamplePcm(100000, 3),
      gca::SampleNoise(100000, 4),
      std::vector<std::uint8_t>(5000, 0x41),
      gca::SampleMixed(NyxArchiveReader::kTransformVectorEntries, 5),
  };
  for (const auto& data : samples) {
    const gca::BwtResult bwt = gca::ForwardBwt(data.data(), static_cast<std::uint32_t>(data.size()));
    EXPECT_EQ(Invert(bwt.last_column, bwt.primary), data);
  }
}

// The transform as its rule states it: one jump per byte from the primary
// row.
std::vector<std::uint8_t> ReferenceInverse(const std::vector<std::uint8_t>& src, std::uint32_t primary) {
  const auto n = static_cast<std::uint32_t>(src.size());
  std::uint32_t start[256] = {};
  for (const std::uint8_t b : src) ++start[b];
  // Turns the counts into the first sorted row of each byte value: for bbaa, a starts at 0 and b
  // at 2.
  for (std::uint32_t b = 0, sum = 0; b < 256; ++b) {
    const std::uint32_t count = start[b];
    start[b] = sum;
    sum += count;
  }
  std::vector<std::uint32_t> links(n);
  // Equal bytes take their rows in source order, since start moves on after each one. Another
  // order would link the wrong occurrences and break the walk.
  for (std::uint32_t i = 0; i < n; ++i) links[start[src[i]]++] = i;
  std::vector<std::uint8_t> dst(n);
  std::uint32_t pos = primary;
  for (std::uint32_t i = 0; i < n; ++i) {
    pos = links[pos];
    dst[i] = src[pos];
  }
  return dst;
}

// Any bytes and any primary row, as damaged blocks give them: the links
// then fall into many cycles, and the walk from the primary row repeats its
// own cycle.
TEST_F(InverseBwtTest, MatchesTheRuleOnAnyInput) {
  std::mt19937 engine(17);
  for (const std::uint32_t n : {1u, 2u, 3u, 1000u, 1023u, 1024u, 1025u, 4096u, 70000u, 825808u, 825809u, 1048576u}) {
    for (int round = 0; round < 3; ++round) {
      std::vector<std::uint8_t> src(n);
      // Round 2 makes all bytes 0, so each row links to itself and the walk stays on the primary
      // row.
      const std::uint32_t alphabet = round == 0 ? 256 : round == 1 ? 2 : 1;
      for (auto& b : src) b = static_cast<std::uint8_t>(engine() % alphabet);
      for (const std::uint32_t primary : {0u, n - 1, static_cast<std::uint32_t>(engine() % n)}) {
        SCOPED_TRACE(testing::Message() << "n " << n << " round " << round << " primary " << primary);
        EXPECT_EQ(Invert(src, primary), ReferenceInverse(src, primary));
      }
    }
  }
  // A periodic text: its rotations repeat, and so do the links' cycles.
  std::string period;
  for (int i = 0; i < 20000; ++i) period += "kame";
  const auto bytes = Bytes(period);
  const gca::BwtResult bwt = gca::ForwardBwt(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  EXPECT_EQ(Invert(bwt.last_column, bwt.primary), bytes);
  EXPECT_EQ(ReferenceInverse(bwt.last_column, bwt.primary), bytes);
}

TEST_F(InverseBwtTest, ArgumentsOutsideTheTransformVectorAreFormatErrors) {
  std::vector<std::uint8_t> src(4, 'a'), out(4);
  struct Case {
    std::uint32_t n, primary;
  };
  // A primary row equal to n is already one too far. The oversized n comes with buffers of four
  // bytes, so the refusal must happen before the data is read.
  for (const Case c : {Case{4, 4}, Case{4, 0xFFFFFFFFu}, Case{NyxArchiveReader::kTransformVectorEntries + 1, 0}}) {
    SCOPED_TRACE(c.n);
    try {
      reader_.InverseBwt(out.data(), src.data(), c.n, c.primary);
      ADD_FAILURE() << "no exception";
    } catch (const NyxException& e) {
      EXPECT_EQ(e.GetCode(), NyxException::ReadFailed);
    }
  }
}

// A plain TEST, because the fixture would allocate the buffers. The arguments are otherwise valid.
TEST(InverseBwt, WithoutWorkBuffersIsAFormatError) {
  NyxArchiveReader reader;
  const std::uint8_t src[] = {'a'};
  std::uint8_t out[1];
  EXPECT_THROW(reader.InverseBwt(out, src, 1, 0), NyxException);
}

}  // namespace
