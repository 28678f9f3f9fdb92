#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "framework/archive/archive_reader.h"
#include "framework/archive/stream_cipher.h"
#include "framework/util/exception.h"
#include "tests/framework/archive_reader_probe.h"
#include "tests/framework/code_bits_fixture.h"
#include "tools/gca/block_encoder.h"
#include "tools/gca/sample_data.h"

namespace {

using Probe = NyxArchiveReaderProbe;
using Bytes = std::vector<std::uint8_t>;

void PutU32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A compressed block from its header fields and its two streams.
Bytes Compressed(const char* tag, std::uint32_t length, std::uint32_t n, std::uint32_t primary, const Bytes& stage,
                 const Bytes& lzp, std::uint32_t params = 0) {
  Bytes block(tag, tag + 4);
  PutU32(block, length);
  PutU32(block, n);
  PutU32(block, primary);
  PutU32(block, static_cast<std::uint32_t>(stage.size()));
  PutU32(block, static_cast<std::uint32_t>(lzp.size()));
  if (tag[3] == '2') PutU32(block, params);
  block.insert(block.end(), stage.begin(), stage.end());
  block.insert(block.end(), lzp.begin(), lzp.end());
  return block;
}

// Blocks worked out by hand. Their streams take every decision with chance
// 2048 (fresh cells, or shifts of 15, under which cells never move), so each
// decision is one bit of the code after the leading byte.
//
// A stored block of three bytes.
const Bytes kStoredAbc = {'G', 'C', 'F', '0', 3, 0, 0, 0, 'a', 'b', 'c'};

// "GCF2", parameter word 0x8131FFFF: XOR step, run lengths without
// move-to-front, symbol weight 3, length weight 1, all shifts 15.
//   stage: symbol 0xFF (11111111), length 2099 (twelve 0s, 1, 00000110011):
//          2100 bytes 0xFF; the inverse transform keeps them.
//   XOR:   byte 1023 ^ 0xFF = 0x00, byte 2046 ^ 0xFE = 0x01.
//   LZP:   2100 literals (twelve 0s, 1, 00000110100).
const Bytes kXorRun = {'G', 'C', 'F', '2', 0x34, 0x08, 0, 0, 0x34, 0x08, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 4, 0, 0, 0,
                       0xFF, 0xFF, 0x31, 0x81,
                       0x00, 0xFF, 0x00, 0x08, 0x33,
                       0x00, 0x00, 0x08, 0x34};

// "GCF2", parameter word 0x1100FF00: move-to-front and run lengths, order 0,
// shifts 15.
//   stage: 'b' is entry 98, sent as 97 (01100001), length 1 (01); 'a' is then
//          entry 98 too (01100001, 01): "bbaa", which inverts from row 0 to
//          "abab".
//   LZP:   4 literals (0001, 00), then a match of 64 (1) predicted from
//          position 2: "ab" 34 times.
const Bytes kAbPeriod = {'G', 'C', 'F', '2', 68, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0,
                         0x00, 0xFF, 0x00, 0x11,
                         0x00, 0x61, 0x58, 0x50,
                         0x00, 0x12};

// "GCF1", the fixed stage (its cells are each used once here, still fresh).
//   stage: 'a' is entry 97, sent as 96 (01100000), length 2 (001, 0): "aaa".
//   LZP:   3 literals (001, 1), then a match of 64 (1) from position 2.
const Bytes kRunOfA = {'G', 'C', 'F', '1', 67, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0,
                       0x00, 0x60, 0x20,
                       0x00, 0x38};

class GcfBlockTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(reader_.AllocBuffers(), 1); }

  Bytes Read(Bytes block) { return ReadWith(reader_, std::move(block)); }

  static Bytes ReadWith(NyxArchiveReader& reader, Bytes block) {
    NyxMemoryStream stream;
    stream.Open(block.data(), static_cast<std::uint32_t>(block.size()));
    std::uint8_t* out = Probe::OutputBuffer(reader);
    const std::uint32_t length = reader.ReadBlock(out, &stream);
    EXPECT_EQ(stream.Tell(), block.size());
    return Bytes(out, out + length);
  }

  template <typename Operation>
  static void ExpectFormatError(Operation operation) {
    try {
      operation();
      ADD_FAILURE() << "no exception";
    } catch (const NyxException& e) {
      EXPECT_EQ(e.GetCode(), NyxException::ReadFailed);
    }
  }

  NyxArchiveReader reader_;
};

TEST_F(GcfBlockTest, HandMadeBlocks) {
  EXPECT_EQ(Read(kStoredAbc), (Bytes{'a', 'b', 'c'}));

  Bytes xor_run(2100, 0xFF);
  xor_run[1023] = 0x00;
  xor_run[2046] = 0x01;
  EXPECT_EQ(Read(kXorRun), xor_run);

  std::string period;
  for (int i = 0; i < 34; ++i) period += "ab";
  EXPECT_EQ(Read(kAbPeriod), Bytes(period.begin(), period.end()));

  EXPECT_EQ(Read(kRunOfA), Bytes(67, 'a'));
}

TEST_F(GcfBlockTest, XorStepTouchesEvery1023rdByteFromTheFirst) {
  // As kXorRun without move-to-front or run lengths: n plain symbols 0xFF.
  for (const std::uint32_t n : {1023u, 1024u, 2047u}) {
    SCOPED_TRACE(n);
    std::string stage;
    for (std::uint32_t i = 0; i < n; ++i) stage += "11111111";
    const std::string count = IntegerBits(n);
    Bytes expected(n, 0xFF);
    if (n > 1023) expected[1023] = 0x00;
    if (n > 2046) expected[2046] = 0x01;
    EXPECT_EQ(Read(Compressed("GCF2", n, n, 0, CodeBits(stage), CodeBits(count), 0x8000FF00u)), expected);
  }
}

TEST_F(GcfBlockTest, EmptyBlocksDecodeToNothing) {
  EXPECT_TRUE(Read({'G', 'C', 'F', '0', 0, 0, 0, 0}).empty());
  EXPECT_TRUE(Read(Compressed("GCF1", 0, 0, 0, {}, {})).empty());
  EXPECT_TRUE(Read(Compressed("GCF2", 0, 0, 0, {}, {}, 0x91005600u)).empty());
}

TEST_F(GcfBlockTest, MalformedBlocksAreFormatErrors) {
  const std::string ones31(31, '1');
  const std::string zeros32(32, '0');
  const Bytes stage_of_aaa = {0x00, 0x60, 0x20};
  struct Case {
    const char* what;
    Bytes block;
    bool skip_fails;  // SkipBlock, given bytes enough, stops at it too
  };
  Bytes truncated_header(kRunOfA.begin(), kRunOfA.begin() + 18);
  Bytes truncated_payload(kRunOfA.begin(), kRunOfA.end() - 1);
  const Case cases[] = {
      {"zero tag", Bytes(8, 0), true},
      {"unknown tag", {'G', 'C', 'F', '3', 0, 0, 0, 0}, true},
      {"five bytes", {'G', 'C', 'F', '0', 1}, false},
      {"stored output over 1 MiB + 32", {'G', 'C', 'F', '0', 0x21, 0x00, 0x10, 0x00}, true},
      {"stored payload cut short", {'G', 'C', 'F', '0', 10, 0, 0, 0, 1, 2, 3, 4, 5}, false},
      {"header cut short", truncated_header, false},
      {"payload cut short", truncated_payload, false},
      {"output over 1 MiB + 32", Compressed("GCF1", 1048609, 3, 0, stage_of_aaa, CodeBits("0011 1")), true},
      {"transform over 1 MiB", Compressed("GCF1", 67, 1048577, 0, stage_of_aaa, CodeBits("0011 1")), true},
      {"primary index at n", Compressed("GCF1", 67, 3, 3, stage_of_aaa, CodeBits("0011 1")), true},
      {"streams over the block", Compressed("GCF2", 10, 1, 0, Bytes(1048581, 0), {}), true},
      {"run past the transform", Compressed("GCF1", 67, 3, 0, {}, CodeBits("0011 1")), false},
      {"more literals than the transform", Compressed("GCF1", 67, 3, 0, stage_of_aaa, {}), false},
      {"match at an unrecorded context", Compressed("GCF1", 67, 3, 0, stage_of_aaa, CodeBits("1 1")), false},
      {"literals past the output", Compressed("GCF1", 2, 3, 0, stage_of_aaa, CodeBits("0011 1")), false},
      {"match past the output", Compressed("GCF1", 66, 3, 0, stage_of_aaa, CodeBits("0011 1")), false},
      {"match length that wraps",
       Compressed("GCF1", 66, 3, 0, stage_of_aaa, CodeBits("0011" + zeros32 + ones31)), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NyxArchiveReader fresh;
    ASSERT_EQ(fresh.AllocBuffers(), 1);
    ExpectFormatError([&] { ReadWith(fresh, c.block); });
    if (c.skip_fails) {
      Bytes copy = c.block;
      copy.resize(copy.size() + 64);
      NyxMemoryStream stream;
      stream.Open(copy.data(), static_cast<std::uint32_t>(copy.size()));
      ExpectFormatError([&] { fresh.SkipBlock(&stream); });
    }
  }
}

// The header limits of a stored block and of the streams, at their edges.
TEST_F(GcfBlockTest, LimitsAtTheirEdges) {
  Bytes largest_stored = {'G', 'C', 'F', '0', 0x20, 0x00, 0x10, 0x00};
  const Bytes data = gca::SampleNoise(1048608, 5);
  largest_stored.insert(largest_stored.end(), data.begin(), data.end());
  EXPECT_EQ(Read(largest_stored), data);

  // kRunOfA with its stage stream padded: the decoder reads the padding as
  // the zeros it would read past the end.
  Bytes stage = {0x00, 0x60, 0x20};
  stage.resize(1048580 - 2, 0);
  EXPECT_EQ(Read(Compressed("GCF2", 67, 3, 0, stage, CodeBits("0011 1"), 0x11005600u)), Bytes(67, 'a'));
  stage.push_back(0);
  ExpectFormatError([&] { Read(Compressed("GCF2", 67, 3, 0, stage, CodeBits("0011 1"), 0x11005600u)); });

  // 1 MiB of 'a' as one run (run lengths, shifts 15): the largest transform.
  const Bytes run_stage = CodeBits("01100001 " + std::string(20, '0') + "1" + std::string(19, '1'));
  const Bytes all_literals = CodeBits(std::string(21, '0') + "1" + std::string(20, '0'));
  EXPECT_EQ(Read(Compressed("GCF2", 1048576, 1048576, 5, run_stage, all_literals, 0x0100FF00u)),
            Bytes(1048576, 'a'));
  ExpectFormatError([&] { Read(Compressed("GCF2", 1048576, 1048577, 5, run_stage, all_literals, 0x0100FF00u)); });
}

TEST_F(GcfBlockTest, DecodeBlockOfAnUnknownTagWritesNothing) {
  Bytes block = kRunOfA;
  block[3] = '7';
  std::uint8_t* out = Probe::OutputBuffer(reader_);
  out[0] = 0xEE;
  EXPECT_EQ(reader_.DecodeBlock(out, block.data()), 0u);
  EXPECT_EQ(out[0], 0xEE);
}

TEST_F(GcfBlockTest, WithoutWorkBuffersBlocksAreFormatErrors) {
  NyxArchiveReader bare;
  Bytes block = kStoredAbc;
  NyxMemoryStream stream;
  stream.Open(block.data(), static_cast<std::uint32_t>(block.size()));
  std::uint8_t out[16];
  ExpectFormatError([&] { bare.ReadBlock(out, &stream); });
  ExpectFormatError([&] { bare.SkipBlock(&stream); });
  ExpectFormatError([&] { bare.DecodeBlock(out, block.data()); });
}

// Every block kind from the encoder, over the kinds of data an archive
// holds and a table of parameter words, LZP matches on and off.
TEST_F(GcfBlockTest, DecodesEveryKindOfEncodedBlock) {
  const Bytes samples[] = {gca::SampleText(150000, 1), gca::SampleBitmapRows(150000, 2), gca::SamplePcm(80000, 3),
                           gca::SampleNoise(30000, 4),  Bytes(1, 0x42),                    Bytes()};
  struct Kind {
    gca::BlockKind kind;
    std::uint32_t params;
  };
  const Kind kinds[] = {
      {gca::BlockKind::Stored, 0},        {gca::BlockKind::Fixed, 0},
      {gca::BlockKind::Param, 0x11005600u}, {gca::BlockKind::Param, 0x91005600u},
      {gca::BlockKind::Param, 0x00001100u}, {gca::BlockKind::Param, 0x10005500u},
      {gca::BlockKind::Param, 0x81225555u}, {gca::BlockKind::Param, 0x11445555u},
      {gca::BlockKind::Param, 0x1131FFFFu}, {gca::BlockKind::Param, 0x9113F1F1u},
  };
  for (const Kind& k : kinds) {
    for (const bool matches : {true, false}) {
      for (const Bytes& data : samples) {
        SCOPED_TRACE(testing::Message() << std::hex << k.params << std::dec << " matches " << matches << " size "
                                        << data.size());
        const gca::BlockOptions options{k.kind, k.params, matches};
        const Bytes block = gca::EncodeBlock(data.data(), static_cast<std::uint32_t>(data.size()), options);
        EXPECT_EQ(Read(block), data);
      }
    }
  }
}

TEST_F(GcfBlockTest, DecodesTheLargestBlocks) {
  const Bytes bitmap = gca::SampleBitmapRows(1048608, 6);
  const gca::BlockOptions options{gca::BlockKind::Param, 0x91115555u, true};
  EXPECT_EQ(Read(gca::EncodeBlock(bitmap.data(), 1048608, options)), bitmap);
  const Bytes text = gca::SampleText(1048576, 7);
  EXPECT_EQ(Read(gca::EncodeBlock(text.data(), 1048576, {gca::BlockKind::Fixed, 0, false})), text);
}

// Blocks coded against a fresh position table decode the same on a reader
// whatever it decoded before, in any order.
TEST_F(GcfBlockTest, BlocksDecodeAlikeInAnyOrder) {
  std::vector<Bytes> data = {gca::SampleText(60000, 11), gca::SampleBitmapRows(60000, 12), gca::SamplePcm(60000, 13),
                             gca::SampleText(60000, 11)};
  data[3][100] ^= 1;
  std::vector<Bytes> blocks;
  for (const Bytes& d : data) {
    blocks.push_back(
        gca::EncodeBlock(d.data(), static_cast<std::uint32_t>(d.size()), {gca::BlockKind::Param, 0x11225555u, true}));
  }
  for (const std::vector<int>& order : {std::vector<int>{0, 1, 2, 3}, {3, 2, 1, 0}, {2, 0, 3, 1}, {1, 1, 3, 3}}) {
    NyxArchiveReader reader;
    ASSERT_EQ(reader.AllocBuffers(), 1);
    for (const int i : order) EXPECT_EQ(ReadWith(reader, blocks[i]), data[i]) << i;
  }
}

struct ProgressLog {
  static inline std::vector<std::uint64_t> reports;
  static int Hook(std::uint64_t done, std::uint64_t, NyxArchiveReader*) {
    reports.push_back(done);
    return 0;
  }
};

TEST_F(GcfBlockTest, ReportsProgressAfterTheStageAndTheTransform) {
  reader_.SetProgressHook(&ProgressLog::Hook);
  Probe::SetProgress(reader_, 500, 0, 77);
  ProgressLog::reports.clear();
  Read(kStoredAbc);
  EXPECT_TRUE(ProgressLog::reports.empty());
  EXPECT_EQ(Probe::InBlock(reader_), 77u);
  Read(kRunOfA);
  EXPECT_EQ(ProgressLog::reports, (std::vector<std::uint64_t>{500 + 1, 500 + 3}));
  EXPECT_EQ(Probe::InBlock(reader_), 3u);
}

TEST_F(GcfBlockTest, SkipBlockPassesOverEveryKind) {
  const Bytes text = gca::SampleText(5000, 3);
  const Bytes blocks[] = {kStoredAbc, kXorRun, kRunOfA,
                          gca::EncodeBlock(text.data(), 5000, {gca::BlockKind::Param, 0x11005600u, true})};
  const std::uint32_t lengths[] = {3, 2100, 67, 5000};
  Bytes chain;
  for (const Bytes& b : blocks) chain.insert(chain.end(), b.begin(), b.end());
  chain.insert(chain.end(), kStoredAbc.begin(), kStoredAbc.end());
  NyxMemoryStream stream;
  stream.Open(chain.data(), static_cast<std::uint32_t>(chain.size()));
  std::uint64_t position = 0;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(reader_.SkipBlock(&stream), lengths[i]);
    position += blocks[i].size();
    EXPECT_EQ(stream.Tell(), position);
  }
  EXPECT_EQ(reader_.ReadBlock(Probe::OutputBuffer(reader_), &stream), 3u);
}

TEST_F(GcfBlockTest, SkipBlockFailsWhereItsSeekFails) {
  // The memory stream's seek to its very end fails, and so does one past it.
  for (Bytes block : {Bytes{'G', 'C', 'F', '0', 3, 0, 0, 0, 'a', 'b', 'c'}, Bytes{'G', 'C', 'F', '0', 9, 0, 0, 0, 1}}) {
    NyxMemoryStream stream;
    stream.Open(block.data(), static_cast<std::uint32_t>(block.size()));
    ExpectFormatError([&] { reader_.SkipBlock(&stream); });
  }
}

// Deciphering reads, a skipped block moves the keystream over its stored
// bytes exactly as reading it would.
TEST_F(GcfBlockTest, SkipBlockAdvancesTheKeystreamAsReadingDoes) {
  const Bytes text = gca::SampleText(20000, 5);
  Bytes chain = kRunOfA;
  for (const Bytes& b : {gca::EncodeBlock(text.data(), 20000, {gca::BlockKind::Fixed, 0, true}), kAbPeriod,
                         kStoredAbc}) {
    chain.insert(chain.end(), b.begin(), b.end());
  }
  NyxStreamCipher writer;
  writer.SetKey("block key");
  writer.Encrypt(chain.data(), static_cast<int>(chain.size()));

  NyxArchiveReader reading, skipping;
  for (NyxArchiveReader* r : {&reading, &skipping}) {
    ASSERT_EQ(r->AllocBuffers(), 1);
    Probe::Cipher(*r).SetKey("block key");
    Probe::SetDecipherReads(*r, 1);
  }
  NyxMemoryStream a, b;
  a.Open(chain.data(), static_cast<std::uint32_t>(chain.size()));
  b.Open(chain.data(), static_cast<std::uint32_t>(chain.size()));
  std::vector<Bytes> read;
  for (int i = 0; i < 4; ++i) {
    const std::uint32_t n = reading.ReadBlock(Probe::OutputBuffer(reading), &a);
    read.emplace_back(Probe::OutputBuffer(reading), Probe::OutputBuffer(reading) + n);
  }
  EXPECT_EQ(read[0], Bytes(67, 'a'));
  EXPECT_EQ(read[1], text);
  EXPECT_EQ(read[3], (Bytes{'a', 'b', 'c'}));

  EXPECT_EQ(skipping.SkipBlock(&b), 67u);
  NyxStreamCipher expected;
  expected.SetKey("block key");
  Bytes scratch(kRunOfA.size());
  expected.Encrypt(scratch.data(), static_cast<int>(scratch.size()));
  NyxStreamCipher after_skip = Probe::Cipher(skipping);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(after_skip.NextByte(), expected.NextByte()) << i;

  EXPECT_EQ(skipping.SkipBlock(&b), 20000u);
  const std::uint32_t n = skipping.ReadBlock(Probe::OutputBuffer(skipping), &b);
  EXPECT_EQ(Bytes(Probe::OutputBuffer(skipping), Probe::OutputBuffer(skipping) + n), read[2]);
}

// Damaged blocks, every byte of header and payload fair game: each one
// decodes to something or fails with code 5, never anything else.
TEST_F(GcfBlockTest, DamagedBlocksDecodeOrFailCleanly) {
  const Bytes text = gca::SampleText(3000, 21);
  const Bytes pcm = gca::SamplePcm(3000, 22);
  const std::vector<Bytes> originals = {
      kXorRun, kAbPeriod, kRunOfA,
      gca::EncodeBlock(text.data(), 3000, {gca::BlockKind::Fixed, 0, true}),
      gca::EncodeBlock(pcm.data(), 3000, {gca::BlockKind::Param, 0x91335555u, true}),
      gca::EncodeBlock(text.data(), 3000, {gca::BlockKind::Param, 0x00445555u, false}),
  };
  std::mt19937 engine(99);
  int failures = 0;
  for (int round = 0; round < 3000; ++round) {
    Bytes block = originals[round % originals.size()];
    const int damage = 1 + static_cast<int>(engine() % 4);
    for (int d = 0; d < damage; ++d) {
      const std::size_t at = engine() % block.size();
      // Mostly single bits; sometimes whole bytes, sometimes the weights of
      // the parameter word beyond 4.
      if (engine() % 3 == 0) {
        block[at] = static_cast<std::uint8_t>(engine());
      } else {
        block[at] ^= static_cast<std::uint8_t>(1u << (engine() % 8));
      }
    }
    if (round % 7 == 0 && block[3] == '2') block[26] = static_cast<std::uint8_t>(engine());
    if (round % 11 == 0) block.resize(engine() % block.size());
    try {
      ReadWith(reader_, block);
    } catch (const NyxException& e) {
      ASSERT_EQ(e.GetCode(), NyxException::ReadFailed);
      ++failures;
    }
  }
  EXPECT_GT(failures, 100);
}

}  // namespace
