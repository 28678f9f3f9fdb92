// Every fast form of the block decoder against the plain one: the entropy
// stage's kernels on each CPU path against a stage written with the plain
// range decoder step by step, LZP against a byte-by-byte expansion, the
// generator's wide batches and the cipher's whole words against their plain
// forms, and whole blocks on both paths. Streams come from the encoder and
// from random bytes, so that damaged data takes the same road as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <optional>
#include <random>
#include <vector>

#include "framework/archive/archive_reader.h"
#include "framework/archive/gcf_format.h"
#include "framework/archive/mersenne_twister.h"
#include "framework/archive/range_decoder.h"
#include "framework/archive/stream_cipher.h"
#include "framework/util/cpu_path.h"
#include "framework/util/exception.h"
#include "tests/framework/archive_reader_probe.h"
#include "tools/gca/chain_encoder.h"
#include "tools/gca/forward_bwt.h"
#include "tools/gca/lzp_encoder.h"
#include "tools/gca/sample_data.h"
#include "tools/gca/stage_encoder.h"

namespace {

using Probe = NyxArchiveReaderProbe;
using Bytes = std::vector<std::uint8_t>;

// The portable path comes first, so it is the one later paths are compared with where a test keeps
// the first result.
std::vector<NyxCpuPath> Paths() {
  std::vector<NyxCpuPath> paths = {NyxCpuPath::Portable};
  if (NyxCpuHasWidePath()) paths.push_back(NyxCpuPath::Wide);
  return paths;
}

// Draws from the caller's engine, so adding or removing a call changes all the random data after
// it in that test.
Bytes RandomBytes(std::mt19937& engine, std::size_t n) {
  Bytes bytes(n);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(engine());
  return bytes;
}

// The stage step by step with the plain range decoder, on models of its own.
void PlainStage(NyxEntropyModels& m, std::uint8_t* out, NyxMemoryStream* input, std::uint32_t n,
                std::uint32_t params) {
  const GcfStageParams f = SplitGcfStageParams(params);
  NyxRangeDecoder decoder;
  decoder.Attach(input);
  decoder.Start();
  // The order-0 cells start at 2048 in each stage, so no block depends on an earlier one through
  // them.
  std::fill_n(m.order0_symbols, 256, 2048u);
  std::fill_n(m.order0_lengths, 32, 2048u);
  // If either weight is set, both order-1 tables are reset, even the one whose weight is 0. If
  // both weights are 0, the tables keep what they held, and the fast form must do the same.
  if (f.symbol_weight != 0 || f.length_weight != 0) {
    std::fill_n(&m.order1_symbols[0][0], 256 * 256, 2048u);
    std::fill_n(&m.order1_lengths[0][0], 256 * 32, 2048u);
  }
  std::uint8_t table[256];
  std::iota(table, table + 256, 0);
  // The context is the byte written last; the first symbol is decoded with context 0.
  std::uint32_t c = 0;
  std::uint32_t pos = 0;
  while (pos < n) {
    std::uint32_t symbol;
    if (f.symbol_weight == 0) {
      symbol = decoder.DecodeBits(m.order0_symbols, 8, f.symbol_shift0);
    } else if (f.symbol_weight == 2) {
      symbol = decoder.DecodeBitsEven(m.order0_symbols, m.order1_symbols[c], 8, f.symbol_shift0, f.symbol_shift1);
    } else {
      symbol = decoder.DecodeBitsMixed(m.order0_symbols, m.order1_symbols[c], 8, f.symbol_shift0, f.symbol_shift1,
                                       f.symbol_weight);
    }
    std::uint32_t length = 0;
    if (f.run_lengths) {
      length = f.length_weight == 0 ? decoder.DecodeInt(m.order0_lengths, 32, f.length_shift0)
                                    : decoder.DecodeIntMixed(m.order0_lengths, m.order1_lengths[c], 32,
                                                             f.length_shift0, f.length_shift1, f.length_weight);
    }
    std::uint8_t byte = static_cast<std::uint8_t>(symbol);
    if (f.move_to_front) {
      // With run lengths the symbol is stored as one less than the table index, modulo 256: symbol
      // 0 means index 1, and 255 means index 0.
      const std::uint32_t index = f.run_lengths ? (symbol + 1) & 0xFF : symbol;
      byte = table[index];
      // Moves the entries before the index up by one. For index 2, the table 0, 1, 2 becomes 2, 0,
      // 1 once the byte is put in front.
      for (std::uint32_t i = index; i > 0; --i) table[i] = table[i - 1];
      table[0] = byte;
    }
    // Taken in 64 bits, because a length of 0xFFFFFFFF plus 1 would wrap to 0 in 32.
    const std::uint64_t count = std::uint64_t{length} + 1;
    // Tested before the run is written, so a run that is too long leaves no bytes at all. With pos
    // 9 and n 10, a count of 2 throws and byte 9 stays as it was.
    if (pos + count > n) throw NyxException(NyxException::ReadFailed);
    for (std::uint64_t i = 0; i < count; ++i) out[pos++] = byte;
    // The context is the byte after the table lookup, not the decoded symbol.
    c = byte;
  }
}

// What a stage call leaves: the output area, the models, the stream's
// position and end flag, and the error code if it threw.
struct StageResult {
  Bytes out;
  std::vector<std::uint32_t> cells;
  std::uint64_t tell = 0;
  std::uint32_t eof = 0;
  std::optional<std::int32_t> error;
  bool operator==(const StageResult&) const = default;
};

// Reads the whole structure as a flat row of 32-bit cells. This holds only while it consists of
// such cells alone, since other members or padding would be compared as well.
std::vector<std::uint32_t> Cells(const NyxEntropyModels& m) {
  const auto* first = reinterpret_cast<const std::uint32_t*>(&m);
  return {first, first + sizeof(NyxEntropyModels) / sizeof(std::uint32_t)};
}

// Runs one decoder and records what it leaves, even after an exception, since damaged streams must
// also stop at the same place. The stream is a copy of its own for each run, and decode must work
// on the given models, because their cells are read afterwards.
template <typename Decode>
StageResult RunStage(Bytes stream, std::uint32_t n, const Bytes& before, NyxEntropyModels& models, Decode decode) {
  StageResult r;
  // The output starts from known bytes, so a place that one decoder writes and another leaves
  // alone shows up as a difference.
  r.out = before;
  NyxMemoryStream input;
  input.Open(stream.data(), static_cast<std::uint32_t>(stream.size()));
  try {
    decode(r.out.data(), &input, n);
  } catch (const NyxException& e) {
    r.error = e.GetCode();
  }
  r.cells = Cells(models);
  r.tell = input.Tell();
  r.eof = input.IsEof();
  return r;
}

class DecodePathsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(reader_.AllocBuffers(), 1); }

  // The stage on every path and on the plain decoder, from the same models
  // and the same output area; all must leave the same.
  void ExpectStagesAgree(const Bytes& stream, std::uint32_t n, std::uint32_t params, std::mt19937& engine) {
    // The 16 bytes past n reveal a decoder that writes beyond its output.
    const Bytes before = RandomBytes(engine, n + 16);
    // Models left as a previous block may leave them, for the order-1
    // models that a block of order 0 alone keeps.
    NyxEntropyModels& models = Probe::MutableModels(reader_);
    auto* cells = reinterpret_cast<std::uint32_t*>(&models);
    // Every 97th cell gets a value from 0 to 4096, both ends included. The other cells keep what
    // the previous round left.
    for (std::size_t i = 0; i < sizeof(NyxEntropyModels) / 4; i += 97) cells[i] = engine() % 4097;
    // All runs start from this copy. It is kept on the heap because the order-1 tables alone take
    // 294912 bytes.
    const auto start = std::make_unique<NyxEntropyModels>(models);

    auto plain_models = std::make_unique<NyxEntropyModels>(*start);
    const StageResult plain = RunStage(stream, n, before, *plain_models, [&](std::uint8_t* out, NyxMemoryStream* in,
                                                                            std::uint32_t count) {
      PlainStage(*plain_models, out, in, count, params);
    });
    for (NyxCpuPath path : Paths()) {
      SCOPED_TRACE(NyxCpuPathName(path));
      Probe::SetCpuPath(reader_, path);
      // The reference points into the reader, and the run before has changed the cells, so they
      // are put back for each path.
      models = *start;
      const StageResult fast = RunStage(stream, n, before, models, [&](std::uint8_t* out, NyxMemoryStream* in,
                                                                      std::uint32_t count) {
        reader_.DecodeStage(out, in, count, params);
      });
      // The parts are compared one by one, so that a failure names what differs. The big vectors
      // use EXPECT_TRUE, which keeps their contents out of the message.
      EXPECT_EQ(fast.error, plain.error);
      EXPECT_EQ(fast.tell, plain.tell);
      EXPECT_EQ(fast.eof, plain.eof);
      EXPECT_TRUE(fast.out == plain.out) << "output differs";
      EXPECT_TRUE(fast.cells == plain.cells) << "model cells differ";
    }
  }

  NyxArchiveReader reader_;
};

// A parameter word with every switch and shift at random; weights up to
// max_weight (the encoder takes weights up to 4).
std::uint32_t RandomParams(std::mt19937& engine, std::uint32_t max_weight) {
  std::uint32_t params = engine() & (kGcfXorStepBit | kGcfMoveToFrontBit | kGcfRunLengthBit | 0xFFFFu);
  // A weight of 0 is made frequent, since it selects the decoders without order-1 models. With a
  // maximum of 4 it comes up in about 7 of 15 draws: 1/3 + 2/3 * 1/5.
  const auto weight = [&] { return engine() % 3 == 0 ? 0 : engine() % (max_weight + 1); };
  params |= weight() << kGcfSymbolWeightShift;
  params |= weight() << kGcfLengthWeightShift;
  if (engine() % 4 == 0) params = (params & 0xFFFF0000u) | 0x5600u;  // the fixed stage's shifts
  return params;
}

TEST_F(DecodePathsTest, StagesOfEncodedDataAgree) {
  std::mt19937 engine(101);
  const Bytes sample = gca::SampleMixed(1 << 20, 7);
  int decoded = 0;
  for (int round = 0; round < 160; ++round) {
    const std::uint32_t params = RandomParams(engine, 4);
    // The first two rounds take 1048576 and 1048575 bytes; of the rest, every eighth stays below
    // 60000 and the others below 3000.
    const std::uint32_t n = round < 2 ? (1u << 20) - round : engine() % (round % 8 == 0 ? 60000 : 3000);
    // The + 1 keeps the divisor at 1 when n is the whole sample, and the offset is then 0.
    const std::uint32_t at = engine() % (sample.size() - n + 1);
    const Bytes data(sample.begin() + at, sample.begin() + at + n);
    Bytes stream;
    try {
      stream = gca::EncodeStage(data.data(), n, params);
    } catch (const std::domain_error&) {
      continue;  // a shift of 0 cannot code this data
    }
    SCOPED_TRACE(testing::Message() << "round " << round << " params " << std::hex << params << std::dec << " n "
                                    << n);
    ExpectStagesAgree(stream, n, params, engine);
    ++decoded;
  }
  // Rounds that the encoder refuses are skipped; this makes sure that enough of the 160 remain.
  EXPECT_GT(decoded, 100);
}

TEST_F(DecodePathsTest, StagesOfRandomStreamsAgree) {
  std::mt19937 engine(202);
  for (int round = 0; round < 300; ++round) {
    // No encoder is involved here, so weights up to 15 can be tried.
    const std::uint32_t params = RandomParams(engine, 15);
    const std::uint32_t n = engine() % (round % 10 == 0 ? 100000 : 4000);
    // The stream may be empty, and n may be 0.
    Bytes stream = RandomBytes(engine, engine() % 6000);
    // Runs of one byte drive the coder to its extremes: lengths of 2^31,
    // cells at 0 or 4096, streams that end early.
    if (round % 7 == 0) std::fill(stream.begin(), stream.end(), round % 2 == 0 ? 0x00 : 0xFF);
    SCOPED_TRACE(testing::Message() << "round " << round << " params " << std::hex << params << std::dec << " n "
                                    << n);
    ExpectStagesAgree(stream, n, params, engine);
  }
}

// LZP byte by byte, on a table and output area of its own.
void PlainLzp(std::int32_t* table, std::uint8_t* dst, const std::uint8_t* literals, std::uint32_t n,
              NyxMemoryStream* lzp, std::uint32_t out_length) {
  NyxRangeDecoder decoder;
  decoder.Attach(lzp);
  decoder.Start();
  // Both models are local and start afresh on each call; only the table and the output area carry
  // over from earlier blocks.
  std::uint32_t literal_model[32];
  std::uint32_t match_model[32];
  std::fill_n(literal_model, 32, 2048u);
  std::fill_n(match_model, 32, 2048u);
  std::uint32_t ctx = 0;
  std::uint32_t lit = 0;
  std::uint32_t pos = 0;
  // Records the position under the context that came before the byte, and only then takes the byte
  // into the context. With context 0x6162 and byte 0x63, the table entry of 0x6162 is set and the
  // context becomes 0x6263.
  const auto advance = [&] {
    table[ctx] = static_cast<std::int32_t>(pos);
    ctx = ((ctx << 8) | dst[pos]) & 0xFFFF;
    ++pos;
  };
  while (pos < out_length) {
    // Held in 64 bits so that the sums in the next check cannot wrap for a count near 2^32.
    const std::uint64_t k = decoder.DecodeInt(literal_model, 32, 6);
    if (lit + k > n || pos + k > out_length) throw NyxException(NyxException::ReadFailed);
    for (std::uint64_t i = 0; i < k; ++i) {
      dst[pos] = literals[lit++];
      advance();
    }
    // Literals may fill the output exactly. No match follows then, and decoding one would move the
    // stream further than the encoder wrote.
    if (pos >= out_length) break;
    // The stream holds the match length less 64, so a decoded 0 stands for the shortest match of
    // 64 bytes.
    const std::uint64_t m = std::uint64_t{decoder.DecodeInt(match_model, 32, 6)} + 64;
    if (pos + m > out_length) throw NyxException(NyxException::ReadFailed);
    // Read before the copy begins, because advance overwrites this very entry with the current
    // position.
    const std::int32_t q = table[ctx];
    // An empty entry or a position past the current one is an error. A position equal to the
    // current one passes and copies bytes onto themselves, so the earlier contents of the output
    // area matter.
    if (q < 0 || static_cast<std::uint32_t>(q) > pos) throw NyxException(NyxException::ReadFailed);
    auto from = static_cast<std::uint32_t>(q);
    for (std::uint64_t i = 0; i < m; ++i) {
      // Has to go byte by byte, since source and target may overlap: from position pos - 1, the
      // last byte is repeated for the whole match.
      dst[pos] = dst[from++];
      advance();
    }
  }
}

TEST_F(DecodePathsTest, LzpAgreesWithTheByteByByteExpansion) {
  std::mt19937 engine(303);
  const Bytes sample = gca::SampleMixed(1 << 20, 8);
  // Table and output area belong to the reader and are not reset between rounds, so each round
  // meets what earlier ones left.
  std::int32_t* table = Probe::LzpTable(reader_);
  std::uint8_t* out = Probe::OutputBuffer(reader_);
  for (int round = 0; round < 200; ++round) {
    const std::uint32_t length = engine() % (round % 20 == 0 ? NyxArchiveReader::kOutputBufferSize : 20000);
    Bytes literals;
    Bytes stream;
    if (round % 2 == 0) {
      // Encoded data, most of it repeating bytes or periods.
      const std::uint32_t at = engine() % (sample.size() - std::min<std::size_t>(length, sample.size()) + 1);
      Bytes data(sample.begin() + at, sample.begin() + at + std::min<std::size_t>(length, sample.size() - at));
      // Where the sample is shorter than length, the rest is filled with one repeated byte.
      data.resize(length, static_cast<std::uint8_t>(engine()));
      // Now and then long runs and short periods, the matches that repeat.
      if (round % 4 == 0) {
        for (std::uint32_t i = 0; i < length;) {
          const std::uint32_t run = std::min<std::uint32_t>(1 + engine() % 3000, length - i);
          const std::uint32_t period = 1 + engine() % 4;
          // A run of 7 with period 3 gives "abcabca"; period 1 gives a run of one letter.
          for (std::uint32_t j = 0; j < run; ++j) data[i + j] = static_cast<std::uint8_t>('a' + (j % period));
          i += run;
        }
      }
      const gca::LzpResult lzp = gca::EncodeLzp(data.data(), length, true);
      literals = lzp.literals;
      stream = lzp.stream;
    } else {
      // Random decisions over a table and output area that earlier blocks
      // filled, with predictions anywhere up to past the output.
      literals = RandomBytes(engine, engine() % 30000);
      stream = RandomBytes(engine, engine() % 300);
      for (std::uint32_t i = 0; i < kLzpTableEntries; i += 1 + engine() % 8) {
        // The values go from -1, an empty entry, to length, one past the last output position.
        table[i] = static_cast<std::int32_t>(engine() % (length + 2)) - 1;
      }
      for (std::uint32_t i = 0; i < length; i += 1 + engine() % 4) out[i] = static_cast<std::uint8_t>(engine());
    }
    SCOPED_TRACE(testing::Message() << "round " << round << " length " << length);
    // Both copies must be taken before ExpandLzp runs, so that the two expansions start from the
    // same table and output.
    std::vector<std::int32_t> plain_table(table, table + kLzpTableEntries);
    Bytes plain_out(out, out + NyxArchiveReader::kOutputBufferSize);
    std::optional<std::int32_t> plain_error;
    std::optional<std::int32_t> fast_error;
    Bytes plain_stream = stream;
    NyxMemoryStream plain_in;
    plain_in.Open(plain_stream.data(), static_cast<std::uint32_t>(plain_stream.size()));
    try {
      PlainLzp(plain_table.data(), plain_out.data(), literals.data(), static_cast<std::uint32_t>(literals.size()),
               &plain_in, length);
    } catch (const NyxException& e) {
      plain_error = e.GetCode();
    }
    NyxMemoryStream in;
    in.Open(stream.data(), static_cast<std::uint32_t>(stream.size()));
    try {
      reader_.ExpandLzp(out, literals.data(), static_cast<std::uint32_t>(literals.size()), &in, length);
    } catch (const NyxException& e) {
      fast_error = e.GetCode();
    }
    EXPECT_EQ(fast_error, plain_error);
    EXPECT_EQ(in.Tell(), plain_in.Tell());
    // Compares the whole buffer and not just length bytes, so stray writes behind the output are
    // found too.
    EXPECT_TRUE(std::equal(plain_out.begin(), plain_out.end(), out)) << "output differs";
    EXPECT_TRUE(std::equal(plain_table.begin(), plain_table.end(), table)) << "table differs";
  }
}

TEST(DecodePaths, GeneratorBatchesAgreeWithAndWithoutTheVectorVariant) {
  std::mt19937 engine(404);
  for (int round = 0; round < 50; ++round) {
    NyxMersenneTwister plain;
    NyxMersenneTwister wide;
    plain.SetVectorVariant(false);
    wide.SetVectorVariant(true);
    // Asking for the vector variant has no effect where the processor lacks it; the rounds then
    // compare two plain generators.
    EXPECT_EQ(wide.UsesVectorVariant(), NyxCpuHasWidePath());
    if (round % 2 == 0) {
      const std::uint32_t seed = engine();
      plain.Seed(seed);
      wide.Seed(seed);
    } else {
      // From 1 to 700 words, so the key can be shorter or longer than the generator's 624 words of
      // state.
      std::vector<std::uint32_t> words(1 + engine() % 700);
      for (auto& w : words) w = engine();
      plain.SeedWords(words.data(), static_cast<int>(words.size()));
      wide.SeedWords(words.data(), static_cast<int>(words.size()));
    }
    // 1877 outputs use up three batches of 624 and go 5 into the fourth, so the renewal of the
    // state is covered several times.
    for (int i = 0; i < 3 * 624 + 5; ++i) ASSERT_EQ(wide.Next(), plain.Next()) << "round " << round << " output " << i;
  }
}

TEST(DecodePaths, CipherWordsAgreeWithItsBytes) {
  std::mt19937 engine(505);
  for (int round = 0; round < 40; ++round) {
    NyxStreamCipher words;
    NyxStreamCipher bytes;
    const std::string key = "key " + std::to_string(engine());
    words.SetKey(key);
    bytes.SetKey(key);
    Bytes data = RandomBytes(engine, 5000);
    Bytes expected = data;
    // The expected text is made one keystream byte at a time, by a second cipher with the same
    // key.
    for (auto& b : expected) b ^= bytes.NextByte();
    for (std::size_t at = 0; at < data.size();) {
      // Pieces of 0 to 39 bytes end in the middle of a word again and again, so leftover keystream
      // bytes must carry over to the next call.
      const std::size_t piece = std::min<std::size_t>(engine() % 40, data.size() - at);
      words.Encrypt(data.data() + at, static_cast<int>(piece));
      at += piece;
    }
    EXPECT_EQ(data, expected) << "round " << round;
    // Both ciphers must also stand at the same place in the keystream afterwards.
    EXPECT_EQ(words.NextByte(), bytes.NextByte());
  }
}

// Whole chains of random settings decode to their data on every path, and
// alike on damaged copies.
TEST_F(DecodePathsTest, ChainsDecodeAlikeOnEveryPath) {
  std::mt19937 engine(606);
  const Bytes sample = gca::SampleMixed(3 << 19, 9);
  for (int round = 0; round < 24; ++round) {
    // Round 0 takes the full sample of 1572864 bytes.
    const std::uint32_t size = round == 0 ? static_cast<std::uint32_t>(sample.size()) : engine() % 200000;
    const Bytes data(sample.begin(), sample.begin() + size);
    gca::BlockOptions options;
    options.kind = round % 5 == 0 ? gca::BlockKind::Fixed : gca::BlockKind::Param;
    options.params = RandomParams(engine, 4) | 0x1100u;  // shifts of at least 1
    options.lzp_matches = round % 3 != 0;
    Bytes chain;
    try {
      chain = gca::EncodeChain(data.data(), data.size(), options, nullptr, 1 + engine() % (1u << 20));
    } catch (const std::domain_error&) {
      continue;
    }
    if (round % 2 == 1) {
      // Changes up to 8 bytes but leaves the first 28 alone.
      for (int i = 0; i < 8; ++i) chain[28 + engine() % (chain.size() - 28)] ^= static_cast<std::uint8_t>(engine());
    }
    SCOPED_TRACE(testing::Message() << "round " << round << " params " << std::hex << options.params);
    std::optional<Bytes> first;
    for (NyxCpuPath path : Paths()) {
      // A new reader for each path, so that neither models nor tables carry over from the path
      // before.
      NyxArchiveReader reader;
      ASSERT_EQ(reader.AllocBuffers(), 1);
      Probe::SetCpuPath(reader, path);
      NyxMemoryStream stream;
      stream.Open(chain.data(), static_cast<std::uint32_t>(chain.size()));
      Bytes out;
      try {
        while (out.size() < data.size()) {
          const std::uint32_t n = reader.ReadBlock(Probe::OutputBuffer(reader), &stream);
          out.insert(out.end(), Probe::OutputBuffer(reader), Probe::OutputBuffer(reader) + n);
          // A block that yields nothing ends the loop, which might otherwise not finish on damaged
          // data.
          if (n == 0) break;
        }
      } catch (const NyxException& e) {
        // The error code is added as a last byte, so paths that decode the same bytes but fail
        // with codes that differ in this byte compare unequal.
        out.push_back(static_cast<std::uint8_t>(e.GetCode()));
      }
      // Only even rounds are undamaged and must give the original data. In odd rounds the paths
      // merely have to agree.
      if (round % 2 == 0) {
        EXPECT_TRUE(out == data) << NyxCpuPathName(path);
      }
      if (!first) first = out;
      EXPECT_TRUE(out == *first) << NyxCpuPathName(path);
    }
  }
}

}  // namespace
