#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "framework/archive/archive_reader.h"
#include "framework/archive/gcf_format.h"
#include "framework/util/exception.h"
#include "tests/framework/archive_reader_probe.h"
#include "tools/gca/forward_bwt.h"
#include "tools/gca/sample_data.h"
#include "tools/gca/stage_encoder.h"

namespace {

using Probe = NyxArchiveReaderProbe;

// Shifts of 15 leave the cells at 2048, so every decision is one bit of the
// code and these stage streams are written out by hand.
constexpr std::uint32_t kPlainMtfRuns = 0x1100FF00u;  // move-to-front, run lengths
constexpr std::uint32_t kPlainMtf = 0x1000FF00u;      // move-to-front only

class EntropyStageTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(reader_.AllocBuffers(), 1); }

  // Decodes n bytes of stream into a buffer that starts out as 0xEE.
  std::vector<std::uint8_t> Decode(std::vector<std::uint8_t> stream, std::uint32_t n, std::uint32_t params) {
    std::vector<std::uint8_t> out(n + 8, 0xEE);
    NyxMemoryStream input;
    input.Open(stream.data(), static_cast<std::uint32_t>(stream.size()));
    EXPECT_EQ(reader_.DecodeStage(out.data(), &input, n, params), 1);
    return out;
  }

  NyxArchiveReader reader_;
};

TEST_F(EntropyStageTest, EmptyStageTakesTwoBytesAndWritesNothing) {
  std::vector<std::uint8_t> stream = {1, 2, 3, 4, 5, 6};
  NyxMemoryStream input;
  input.Open(stream.data(), 6);
  std::uint8_t out = 0xEE;
  EXPECT_EQ(reader_.DecodeStage(&out, &input, 0, kGcfFixedStageParams), 1);
  EXPECT_EQ(input.Tell(), 2u);
  EXPECT_EQ(out, 0xEE);
}

TEST_F(EntropyStageTest, MoveToFrontIndexesByRunLengthSetting) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> stream;
    std::uint32_t params;
    std::vector<std::uint8_t> expected;
  };
  const Case cases[] = {
      // symbol 255, length 0 | symbol 0, length 0: entries 0 and 1.
      {"runs: 255 is entry 0, 0 is entry 1", {0x00, 0xFF, 0x80, 0x40}, kPlainMtfRuns, {0x00, 0x01}},
      // symbol 0x40 (entry 0x41), length 2 | symbol 0 (entry 1, the old front), length 1.
      {"runs: lengths repeat the byte", {0x00, 0x40, 0x20, 0x04}, kPlainMtfRuns, {0x41, 0x41, 0x41, 0x00, 0x00}},
      // symbols 0, 0: the table does not change.
      {"no runs: 0 is entry 0", {0x00, 0x00, 0x00}, kPlainMtf, {0x00, 0x00}},
      // symbols 5, 0, 1: entry 5 moves to the front, then stays, then the old front returns.
      {"no runs: a moved entry comes first", {0x00, 0x05, 0x00, 0x01}, kPlainMtf, {0x05, 0x05, 0x00}},
      // symbols 0x41, 0x42 without move-to-front are the bytes.
      {"plain symbols", {0x00, 0x41, 0x42}, 0x0000FF00u, {0x41, 0x42}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto out = Decode(c.stream, static_cast<std::uint32_t>(c.expected.size()), c.params);
    EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.begin() + c.expected.size()), c.expected);
    EXPECT_EQ(out[c.expected.size()], 0xEE);
  }
}

TEST_F(EntropyStageTest, RunPastTheEndFailsAfterTheBytesBefore) {
  // 'A' three times, then symbol 0 with 63 zero decisions: a length of 2^31.
  std::vector<std::uint8_t> out(100, 0xEE);
  std::vector<std::uint8_t> stream = {0x00, 0x40, 0x20};
  NyxMemoryStream input;
  input.Open(stream.data(), 3);
  try {
    reader_.DecodeStage(out.data(), &input, 100, kPlainMtfRuns);
    ADD_FAILURE() << "no exception";
  } catch (const NyxException& e) {
    EXPECT_EQ(e.GetCode(), NyxException::ReadFailed);
  }
  EXPECT_EQ(out[0], 0x41);
  EXPECT_EQ(out[2], 0x41);
  EXPECT_EQ(out[3], 0xEE);
}

TEST_F(EntropyStageTest, RunOneBytePastTheEndFailsAndOneEndingThereDoesNot) {
  // 'A' with length 2: three bytes.
  const std::vector<std::uint8_t> stream = {0x00, 0x40, 0x20};
  EXPECT_EQ(Decode(stream, 3, kPlainMtfRuns)[2], 0x41);
  for (std::uint32_t n : {1u, 2u}) {
    SCOPED_TRACE(n);
    auto copy = stream;
    NyxMemoryStream input;
    input.Open(copy.data(), 3);
    std::uint8_t out[8];
    EXPECT_THROW(reader_.DecodeStage(out, &input, n, kPlainMtfRuns), NyxException);
  }
}

TEST_F(EntropyStageTest, MoreThanTheStageBufferIsAFormatError) {
  NyxMemoryStream input;
  std::uint8_t out[1];
  EXPECT_THROW(reader_.DecodeStage(out, &input, NyxArchiveReader::kStageBufferSize + 1, 0), NyxException);
}

// Stage streams of real data under a table of parameter words, decoded by
// the reader: the bytes and the order-0 cells come back as the encoder
// left them.
TEST_F(EntropyStageTest, DecodesTheEncoderUnderEveryParameterWord) {
  const std::uint32_t params[] = {
      0x11005600u,  // the fixed stage
      0x00005500u,  // neither move-to-front nor run lengths
      0x10005500u,  // move-to-front alone
      0x01005500u,  // run lengths alone
      0x11115555u,  // both weights 1
      0x11225555u,  // even mix
      0x11335555u,  // weights 3
      0x11445555u,  // order 1 alone
      0x11035555u,  // symbols order 0, lengths mixed
      0x11405555u,  // symbols order 1, lengths order 0
      0x1111FFFFu,  // slowest adaptation
      0x11111111u,  // fastest adaptation that codes any data
      0x9123F1F1u,  // bit 31 is not the stage's
  };
  std::vector<std::vector<std::uint8_t>> samples = {gca::SampleText(40000, 1), gca::SampleBitmapRows(40000, 2),
                                                   gca::SamplePcm(40000, 3), gca::SampleNoise(20000, 4),
                                                   std::vector<std::uint8_t>(3000, 0), {0x7F}};
  // The stage sees transformed bytes.
  for (auto& s : samples) s = gca::ForwardBwt(s.data(), static_cast<std::uint32_t>(s.size())).last_column;
  for (const std::uint32_t p : params) {
    for (const auto& data : samples) {
      SCOPED_TRACE(testing::Message() << std::hex << p << std::dec << " size " << data.size());
      const auto n = static_cast<std::uint32_t>(data.size());
      const auto out = Decode(gca::EncodeStage(data.data(), n, p), n, p);
      EXPECT_TRUE(std::equal(data.begin(), data.end(), out.begin()));
      EXPECT_EQ(out[n], 0xEE);
    }
  }
}

TEST_F(EntropyStageTest, FixedStageIsTheStageOfItsParameterWord) {
  const auto data = gca::ForwardBwt(gca::SampleText(30000, 9).data(), 30000).last_column;
  auto stream = gca::EncodeStageFixed(data.data(), 30000);
  NyxArchiveReader other;
  ASSERT_EQ(other.AllocBuffers(), 1);
  std::vector<std::uint8_t> fixed_out(30000), param_out(30000);
  NyxMemoryStream a, b;
  a.Open(stream.data(), static_cast<std::uint32_t>(stream.size()));
  b.Open(stream.data(), static_cast<std::uint32_t>(stream.size()));
  EXPECT_EQ(reader_.DecodeStageFixed(fixed_out.data(), &a, 30000), 1);
  EXPECT_EQ(other.DecodeStage(param_out.data(), &b, 30000, 0x11005600u), 1);
  EXPECT_EQ(fixed_out, param_out);
  EXPECT_TRUE(std::equal(data.begin(), data.end(), fixed_out.begin()));
  EXPECT_EQ(std::memcmp(&Probe::Models(reader_), &Probe::Models(other), sizeof(NyxEntropyModels)), 0);
}

bool AllCellsAre2048(const std::uint32_t* cells, std::size_t n) {
  return std::all_of(cells, cells + n, [](std::uint32_t c) { return c == 2048; });
}

TEST_F(EntropyStageTest, Order1ModelsAreResetOnlyWhenAWeightIsSet) {
  const auto data = gca::SampleText(5000, 4);
  const std::uint32_t mixed = 0x11335555u;
  Decode(gca::EncodeStage(data.data(), 5000, mixed), 5000, mixed);
  const NyxEntropyModels& models = Probe::Models(reader_);
  ASSERT_FALSE(AllCellsAre2048(&models.order1_symbols[0][0], 256 * 256));
  ASSERT_FALSE(AllCellsAre2048(&models.order1_lengths[0][0], 256 * 32));

  // Order 0 alone: the order-1 models keep what the last block left.
  NyxEntropyModels before;
  std::memcpy(&before, &models, sizeof before);
  Decode(gca::EncodeStage(data.data(), 5000, 0x11005555u), 5000, 0x11005555u);
  EXPECT_EQ(std::memcmp(before.order1_symbols, models.order1_symbols, sizeof before.order1_symbols), 0);
  EXPECT_EQ(std::memcmp(before.order1_lengths, models.order1_lengths, sizeof before.order1_lengths), 0);

  // A length weight alone resets all four; the symbol trees of order 1 are
  // then not read, and stay at 2048.
  Decode(gca::EncodeStage(data.data(), 5000, 0x11035555u), 5000, 0x11035555u);
  EXPECT_TRUE(AllCellsAre2048(&models.order1_symbols[0][0], 256 * 256));
  EXPECT_FALSE(AllCellsAre2048(&models.order1_lengths[0][0], 256 * 32));
}

struct ProgressLog {
  static inline std::vector<std::uint64_t> reports;
  static inline std::vector<std::uint32_t> written;
  static inline std::uint64_t last_total = 0;

  // Stage output bytes are never 0 here, so the written prefix shows where
  // the stage stood.
  static int Hook(std::uint64_t done, std::uint64_t total, NyxArchiveReader* reader) {
    reports.push_back(done);
    last_total = total;
    const std::uint8_t* out = NyxArchiveReaderProbe::StageBuffer(*reader);
    written.push_back(static_cast<std::uint32_t>(std::find(out, out + 200000, 0) - out));
    return 0;
  }
};

TEST_F(EntropyStageTest, ReportsProgressEvery64KiB) {
  std::vector<std::uint8_t> data = gca::SampleNoise(200000, 8);
  for (auto& b : data) b = static_cast<std::uint8_t>(b | 1);
  auto stream = gca::EncodeStage(data.data(), 200000, 0x00005500u);
  NyxMemoryStream input;
  input.Open(stream.data(), static_cast<std::uint32_t>(stream.size()));
  ProgressLog::reports.clear();
  ProgressLog::written.clear();
  reader_.SetProgressHook(&ProgressLog::Hook);
  Probe::SetProgress(reader_, 1000, 5000000, 0);
  EXPECT_EQ(reader_.DecodeStage(Probe::StageBuffer(reader_), &input, 200000, 0x00005500u), 1);
  EXPECT_EQ(ProgressLog::reports, (std::vector<std::uint64_t>{1000 + 32768, 1000 + 65536, 1000 + 98304}));
  EXPECT_EQ(ProgressLog::written, (std::vector<std::uint32_t>{65537, 131073, 196609}));
  EXPECT_EQ(ProgressLog::last_total, 5000000u);
  EXPECT_EQ(Probe::InBlock(reader_), 98304u);
}

}  // namespace
