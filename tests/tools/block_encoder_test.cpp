/*
 * Checks the encoders from the range coder up to whole chains of blocks, mostly by decoding their
 * output with the framework's own archive reader. Where the layout matters, header words are read
 * straight from the bytes. Input that cannot be represented must throw, and the exception's type
 * tells a size limit from a bad parameter or an impossible probability. The sample data is made
 * from a seed, passed as the last argument.
 */
#include "tools/gca/block_encoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "framework/archive/archive_reader.h"
#include "tests/framework/archive_reader_probe.h"
#include "tools/gca/chain_encoder.h"
#include "tools/gca/range_encoder.h"
#include "tools/gca/sample_data.h"
#include "tools/gca/stage_encoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Probe = NyxArchiveReaderProbe;

// The top byte is widened to unsigned before its shift, so a value of 0x80 or more does not reach
// an int's sign bit.
std::uint32_t U32At(const Bytes& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The blocks of a chain, read one after another until the chain ends.
Bytes DecodeChain(Bytes chain, const char* key = nullptr) {
  NyxArchiveReader reader;
  EXPECT_EQ(reader.AllocBuffers(), 1);
  // The key is set once for the whole chain and not for each block, so the reader's keystream must
  // carry on across block borders.
  if (key != nullptr) {
    Probe::Cipher(reader).SetKey(key);
    Probe::SetDecipherReads(reader, 1);
  }
  NyxMemoryStream stream;
  stream.Open(chain.data(), static_cast<std::uint32_t>(chain.size()));
  Bytes out;
  while (stream.Tell() < chain.size()) {
    const std::uint32_t n = reader.ReadBlock(Probe::OutputBuffer(reader), &stream);
    // Copied out at once, since the next ReadBlock is given the same buffer.
    out.insert(out.end(), Probe::OutputBuffer(reader), Probe::OutputBuffer(reader) + n);
  }
  return out;
}

TEST(BlockEncoder, HeadersCarryTheBlocksFields) {
  const Bytes text = gca::SampleText(9000, 1);
  const Bytes stored = gca::EncodeBlock(text.data(), 9000, {gca::BlockKind::Stored, 0, false});
  // Read as little-endian, this is the text GCF0; the tags of Fixed and Param blocks end in 1 and
  // 2.
  EXPECT_EQ(U32At(stored, 0), 0x30464347u);
  EXPECT_EQ(U32At(stored, 4), 9000u);
  // A stored block is 8 header bytes and the data as it is: 8 + 9000.
  EXPECT_EQ(stored.size(), 9008u);

  const Bytes fixed = gca::EncodeBlock(text.data(), 9000, {gca::BlockKind::Fixed, 0x12345678u, false});
  EXPECT_EQ(U32At(fixed, 0), 0x31464347u);
  EXPECT_EQ(U32At(fixed, 8), 9000u);  // no matches: every byte a literal
  EXPECT_LT(U32At(fixed, 12), 9000u);
  // A 24-byte header followed by two parts whose sizes stand at offsets 16 and 20. The parameter
  // word given above does not appear in a Fixed block.
  EXPECT_EQ(fixed.size(), 24 + U32At(fixed, 16) + U32At(fixed, 20));

  const Bytes param = gca::EncodeBlock(text.data(), 9000, {gca::BlockKind::Param, 0x81225555u, true});
  EXPECT_EQ(U32At(param, 0), 0x32464347u);
  EXPECT_EQ(U32At(param, 4), 9000u);
  EXPECT_EQ(U32At(param, 24), 0x81225555u);
  // Param blocks add the parameter word at offset 24, so the two parts start at 28.
  EXPECT_EQ(param.size(), 28 + U32At(param, 16) + U32At(param, 20));
  EXPECT_LT(param.size(), 9000u / 2);
}

TEST(BlockEncoder, RefusesWhatTheFormatCannotHold) {
  const Bytes large(1048609, 0);
  // 1048609 is 1 MiB + 33 bytes, too long even for a block that is stored as it is.
  EXPECT_THROW(gca::EncodeBlock(large.data(), 1048609, {gca::BlockKind::Stored, 0, false}), std::length_error);
  // Without matches a literal stream over 1 MiB does not fit the transform.
  EXPECT_THROW(gca::EncodeBlock(large.data(), 1048577, {gca::BlockKind::Fixed, 0, false}), std::length_error);
  // Noise does not shrink, and 1 MiB of it coded passes the block's limit.
  const Bytes noise = gca::SampleNoise(1048576, 2);
  EXPECT_THROW(gca::EncodeBlock(noise.data(), 1048576, {gca::BlockKind::Fixed, 0, false}), std::length_error);
  // Only 100 bytes, so it is the parameter word that is refused, with another exception type than
  // the size limits above.
  EXPECT_THROW(gca::EncodeBlock(noise.data(), 100, {gca::BlockKind::Param, 0x11505555u, true}),
               std::invalid_argument);
}

TEST(RangeEncoder, RefusesWhatTheDecoderCouldNotRead) {
  std::vector<std::uint32_t> tree(256, 2048), model(32, 2048);
  gca::RangeEncoder encoder;
  EXPECT_THROW(encoder.EncodeBitsMixed(tree.data(), tree.data(), 8, 5, 5, 5, 1), std::invalid_argument);
  EXPECT_THROW(encoder.EncodeIntMixed(model.data(), model.data(), 32, 5, 5, 9, 1), std::invalid_argument);
  // Eight bits hold 0 to 255. The next call must accept 255, which shows that the bound is exact
  // and that the encoder can still be used after a refusal.
  EXPECT_THROW(encoder.EncodeInt(model.data(), 8, 5, 256), std::invalid_argument);
  encoder.EncodeInt(model.data(), 8, 5, 255);
  // A shift of 0 drives a cell to 4096 after one 0; a 1 there has no room.
  gca::RangeEncoder snapping;
  snapping.EncodeBits(tree.data(), 8, 0, 0);
  // Cell 1 is the first that every value passes. After the 0 it stands at 4096, and the top bit of
  // 255 is a 1, which then has no share of the range left.
  EXPECT_EQ(tree[1], 4096u);
  EXPECT_THROW(snapping.EncodeBits(tree.data(), 8, 0, 255), std::domain_error);
}

// A shift of 0 codes data whose every decision repeats the last one at its
// cell, such as a run; other data it refuses.
TEST(StageEncoder, ShiftsOfZeroCodeRunsOnly) {
  const Bytes run(5000, 0x33);
  for (const std::uint32_t params : {0x11000000u, 0x00000000u, 0x11440000u}) {
    SCOPED_TRACE(params);
    // The stage's stream is decoded with the length and parameters passed again by hand, so both
    // sides must be given the same ones.
    Bytes stream = gca::EncodeStage(run.data(), 5000, params);
    NyxArchiveReader reader;
    ASSERT_EQ(reader.AllocBuffers(), 1);
    NyxMemoryStream input;
    input.Open(stream.data(), static_cast<std::uint32_t>(stream.size()));
    EXPECT_EQ(reader.DecodeStage(Probe::StageBuffer(reader), &input, 5000, params), 1);
    EXPECT_TRUE(std::equal(run.begin(), run.end(), Probe::StageBuffer(reader)));
  }
  const Bytes noise = gca::SampleNoise(1000, 3);
  // Noise soon brings a bit that contradicts its cell, and the range encoder's refusal comes
  // through unchanged.
  EXPECT_THROW(gca::EncodeStage(noise.data(), 1000, 0x00000000u), std::domain_error);
}

TEST(ChainEncoder, CutsDataIntoBlocksAndStoresWhatDoesNotShrink) {
  const Bytes data = gca::SampleMixed(300000, 4);
  // 300000 bytes cut every 65536 give four full blocks and a last one of 37856, hence the five
  // tags below.
  const Bytes chain = gca::EncodeChain(data.data(), data.size(), {gca::BlockKind::Param, 0x91225555u, true}, nullptr,
                                       65536);
  EXPECT_EQ(DecodeChain(chain), data);
  // Turns of 64 KiB: text, bitmap, sound, noise; the noise block is stored.
  std::vector<std::uint32_t> tags;
  for (std::size_t at = 0; at < chain.size();) {
    const std::uint32_t tag = U32At(chain, at);
    tags.push_back(tag);
    // Steps from header to header. Only stored and Param blocks can occur here, so any tag but the
    // stored one is measured by the 28-byte header.
    at += tag == 0x30464347u ? 8 + U32At(chain, at + 4) : 28 + U32At(chain, at + 16) + U32At(chain, at + 20);
  }
  EXPECT_EQ(tags.size(), 5u);
  EXPECT_EQ(tags[3], 0x30464347u);
  EXPECT_EQ(tags[0], 0x32464347u);
  // No data gives an empty chain, not a block of length 0.
  EXPECT_TRUE(gca::EncodeChain(data.data(), 0, {}).empty());
  // A block size of 0 would never advance, and 1048577 is one byte over 1 MiB.
  EXPECT_THROW(gca::EncodeChain(data.data(), data.size(), {}, nullptr, 0), std::invalid_argument);
  EXPECT_THROW(gca::EncodeChain(data.data(), data.size(), {}, nullptr, 1048577), std::invalid_argument);
}

TEST(ChainEncoder, EnciphersTheChainAsOneKeystream) {
  // At the default block size of 1 MiB this makes three blocks, the last of 402848 bytes, so the
  // keystream crosses two block borders.
  const Bytes data = gca::SampleMixed(2500000, 5);
  NyxStreamCipher cipher;
  cipher.SetKey("ShellAndCraterKey");
  const Bytes chain = gca::EncodeChain(data.data(), data.size(), {gca::BlockKind::Fixed, 0, true}, &cipher);
  EXPECT_EQ(DecodeChain(chain, "ShellAndCraterKey"), data);

  // The same as enciphering the plain chain at once, and block by block.
  Bytes plain = gca::EncodeChain(data.data(), data.size(), {gca::BlockKind::Fixed, 0, true});
  NyxStreamCipher whole;
  whole.SetKey("ShellAndCraterKey");
  whole.Encrypt(plain.data(), static_cast<int>(plain.size()));
  EXPECT_EQ(plain, chain);

  // One cipher object serves all calls, so its position carries over from block to block. A new
  // key or a different block order would break the match.
  NyxStreamCipher per_block;
  per_block.SetKey("ShellAndCraterKey");
  Bytes blocks;
  for (std::size_t at = 0; at < data.size(); at += 1048576) {
    const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(1048576, data.size() - at));
    const Bytes b = gca::EncodeBlock(data.data() + at, n, {gca::BlockKind::Fixed, 0, true}, &per_block);
    blocks.insert(blocks.end(), b.begin(), b.end());
  }
  EXPECT_EQ(blocks, chain);
}

}  // namespace
