/*
 * Checks a byte stream over a memory block in its two forms: a caller's block of fixed size,
 * attached by Open, and a block the stream owns and enlarges, made by OpenOwned. Much of it
 * concerns the end flag, which particular calls set and clear, so it can differ from what the
 * position suggests. Reads and writes return the number of bytes moved, clipped to a block that
 * cannot grow, while Seek answers 1 or 0.
 */
#include "framework/streams/memory_stream.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <numeric>
#include <vector>

namespace {

// Byte i holds 0x10 + i, so a value read back tells its offset: 0x13 came from offset 3.
struct Block {
  Block() { std::iota(bytes.begin(), bytes.end(), std::uint8_t{0x10}); }
  std::array<std::uint8_t, 10> bytes{};
};

TEST(MemoryStream, EndFlagFollowsOpenAndReads) {
  NyxMemoryStream stream;
  // A stream that never had a block counts as being at its end.
  EXPECT_EQ(stream.IsEof(), 1u);
  Block block;
  EXPECT_EQ(stream.Open(block.bytes.data(), 10), 1);
  EXPECT_EQ(stream.IsEof(), 0u);

  std::uint8_t out[16] = {};
  EXPECT_EQ(stream.Read(out, 4), 4u);
  EXPECT_EQ(stream.IsEof(), 0u);
  EXPECT_EQ(out[3], 0x13);
  EXPECT_EQ(stream.Read(out, 10), 6u);  // clipped at the end of the block
  EXPECT_EQ(stream.IsEof(), 1u);
  EXPECT_EQ(out[0], 0x14);
  EXPECT_EQ(out[5], 0x19);
  EXPECT_EQ(stream.Read(out, 1), 0u);
  EXPECT_EQ(stream.Tell(), 10u);
}

TEST(MemoryStream, ReadEndingExactlyAtTheEndSetsTheFlag) {
  Block block;
  NyxMemoryStream stream;
  stream.Open(block.bytes.data(), 10);
  std::uint8_t out[10];
  // This read gets all it asked for and still sets the flag, so a set flag does not mean that
  // bytes were missing.
  EXPECT_EQ(stream.Read(out, 10), 10u);
  EXPECT_EQ(stream.IsEof(), 1u);
}

// A position has three outcomes. Below the size it succeeds; from the size up to 0x7FFFFFFF it
// fails and sets the end flag; from 0x80000000 up it fails and leaves the flag alone. The low 32
// bits of 0x100000005 are 5, a valid offset, so cutting the position to 32 bits before the check
// would accept it.
TEST(MemoryStream, SeekTable) {
  struct Case {
    std::uint64_t position;
    int result;
    std::uint32_t eof_after;
    std::uint64_t tell_after;
  };
  // Each case starts at position 3 with the end flag clear.
  const Case cases[] = {
      {0, 1, 0, 0},
      {7, 1, 0, 7},
      {9, 1, 0, 9},
      {10, 0, 1, 3},             // the end of the block itself is no position
      {11, 0, 1, 3},
      {0x7FFFFFFFull, 0, 1, 3},  // in range for the check, beyond the block
      {0x80000000ull, 0, 0, 3},  // refused before anything changes
      {0x100000000ull, 0, 0, 3},
      {0x100000005ull, 0, 0, 3},  // the high half alone makes it fail
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    Block block;
    NyxMemoryStream stream;
    stream.Open(block.bytes.data(), 10);
    // Starting away from 0 lets Tell show that a failed seek did not move, not even back to the
    // start.
    ASSERT_EQ(stream.Seek(3), 1);
    EXPECT_EQ(stream.Seek(c.position), c.result);
    EXPECT_EQ(stream.IsEof(), c.eof_after);
    EXPECT_EQ(stream.Tell(), c.tell_after);
  }
}

TEST(MemoryStream, RefusedSeekKeepsASetEndFlag) {
  Block block;
  NyxMemoryStream stream;
  stream.Open(block.bytes.data(), 10);
  ASSERT_EQ(stream.Seek(10), 0);
  ASSERT_EQ(stream.IsEof(), 1u);
  // The table above shows that such a position leaves a clear flag clear; here the flag is set
  // first, to show that it is not cleared either.
  EXPECT_EQ(stream.Seek(0x80000000ull), 0);
  EXPECT_EQ(stream.IsEof(), 1u);
}

TEST(MemoryStream, WriteIsClippedToTheCallersBlock) {
  std::array<std::uint8_t, 12> guarded{};  // 10 bytes of block, 2 that must stay
  guarded.fill(0xEE);
  NyxMemoryStream stream;
  stream.Open(guarded.data(), 10);
  ASSERT_EQ(stream.Seek(6), 1);
  std::vector<std::uint8_t> data(20, 0x55);
  // From offset 6 only four of the 20 bytes fit. The two bytes after the block show that clipping
  // goes by the size given to Open.
  EXPECT_EQ(stream.Write(data.data(), 20), 4u);
  EXPECT_EQ(stream.IsEof(), 1u);
  EXPECT_EQ(guarded[5], 0xEE);
  EXPECT_EQ(guarded[6], 0x55);
  EXPECT_EQ(guarded[9], 0x55);
  EXPECT_EQ(guarded[10], 0xEE);
  EXPECT_EQ(guarded[11], 0xEE);
  EXPECT_EQ(stream.Write(data.data(), 1), 0u);
}

TEST(MemoryStream, EmptyAndDetachedBlocksTransferNothing) {
  std::uint8_t byte = 0;
  NyxMemoryStream empty;
  empty.Open(&byte, 0);
  NyxMemoryStream detached;
  // An opened block of size 0 and a stream never opened must act alike. Even position 0 is
  // refused, as it is not below a size of 0.
  for (NyxMemoryStream* stream : {&empty, &detached}) {
    std::uint8_t out[4] = {};
    EXPECT_EQ(stream->Read(out, 4), 0u);
    EXPECT_EQ(stream->IsEof(), 1u);
    EXPECT_EQ(stream->Write(out, 4), 0u);
    EXPECT_EQ(stream->IsEof(), 1u);
    EXPECT_EQ(stream->Seek(0), 0);
    EXPECT_EQ(stream->Tell(), 0u);
  }
}

TEST(MemoryStream, CloseDetachesAndKeepsTheEndFlag) {
  Block block;
  NyxMemoryStream stream;
  stream.Open(block.bytes.data(), 10);
  stream.Close();
  // The flag stays 0 although no block is left, unlike on a stream never opened. A clear flag is
  // therefore no proof that bytes remain; the count from Read tells.
  EXPECT_EQ(stream.IsEof(), 0u);
  EXPECT_EQ(stream.GetStart(), nullptr);
  EXPECT_EQ(stream.GetCapacity(), 0u);
  std::uint8_t out = 0;
  EXPECT_EQ(stream.Read(&out, 1), 0u);
}

TEST(MemoryStream, OpenAttachesANewBlockAndClearsTheEndFlag) {
  Block first;
  std::array<std::uint8_t, 3> second = {0xA0, 0xA1, 0xA2};
  NyxMemoryStream stream;
  stream.Open(first.bytes.data(), 10);
  // A one-byte read from 9 reaches the end, so the second Open has both a set flag and an old
  // position to reset.
  stream.Seek(9);
  std::uint8_t out = 0;
  stream.Read(&out, 1);
  ASSERT_EQ(stream.IsEof(), 1u);
  stream.Open(second.data(), 3);
  EXPECT_EQ(stream.IsEof(), 0u);
  EXPECT_EQ(stream.Tell(), 0u);
  EXPECT_EQ(stream.Read(&out, 1), 1u);
  EXPECT_EQ(out, 0xA0);
}

TEST(MemoryStream, TakeByteReadsUntilTheEndThenGivesZeros) {
  const std::uint8_t bytes[] = {0x01, 0xFF};
  NyxMemoryStream stream;
  // The cast is there because Open takes a writable pointer. Writing to these constant bytes
  // through the stream would be undefined, so the test sticks to reading.
  stream.Open(const_cast<std::uint8_t*>(bytes), 2);
  EXPECT_EQ(stream.TakeByte(), 0x01);
  EXPECT_EQ(stream.TakeByte(), 0xFF);
  EXPECT_EQ(stream.Tell(), 2u);
  EXPECT_EQ(stream.IsEof(), 0u);  // the last byte was delivered; nothing more asked
  // TakeByte raises the flag one call later than Read would. The returned 0 looks like a stored
  // zero, and only the flag tells them apart.
  EXPECT_EQ(stream.TakeByte(), 0);
  EXPECT_EQ(stream.IsEof(), 1u);
  EXPECT_EQ(stream.Tell(), 2u);
}

TEST(MemoryStream, OwnedBlockGrowsForWritesAndSeeks) {
  NyxMemoryStream stream;
  ASSERT_EQ(stream.OpenOwned(4), 1);
  EXPECT_EQ(stream.IsEof(), 0u);
  std::vector<std::uint8_t> data(11);
  std::iota(data.begin(), data.end(), std::uint8_t{1});
  EXPECT_EQ(stream.Write(data.data(), 11), 11u);
  EXPECT_EQ(stream.GetCapacity(), 16u);  // 4 -> 8 -> 16
  EXPECT_EQ(stream.IsEof(), 0u);
  EXPECT_EQ(stream.Tell(), 11u);

  // Capacity doubles until the position lies inside: 16, 32, 64, as 40 is still outside 32. The
  // byte written there is the 1 found in back[40].
  EXPECT_EQ(stream.Seek(40), 1);
  EXPECT_EQ(stream.GetCapacity(), 64u);
  EXPECT_EQ(stream.Write(data.data(), 1), 1u);

  // The bytes written before the growth are kept; the new room reads as 0.
  ASSERT_EQ(stream.Seek(0), 1);
  std::vector<std::uint8_t> back(64);
  EXPECT_EQ(stream.Read(back.data(), 64), 64u);
  EXPECT_TRUE(std::equal(data.begin(), data.end(), back.begin()));
  EXPECT_EQ(back[11], 0);
  EXPECT_EQ(back[39], 0);
  EXPECT_EQ(back[40], 1);
  EXPECT_EQ(back[63], 0);
}

TEST(MemoryStream, EmptyOwnedBlockCannotGrow) {
  NyxMemoryStream stream;
  ASSERT_EQ(stream.OpenOwned(0), 1);
  const std::uint8_t byte = 7;
  // Doubling a capacity of 0 yields no room, so a block opened empty stays empty.
  EXPECT_EQ(stream.Grow(), 0);
  EXPECT_EQ(stream.Write(&byte, 1), 0u);
  EXPECT_EQ(stream.Seek(0), 0);
  EXPECT_EQ(stream.IsEof(), 1u);
}

TEST(MemoryStream, CallersBlockNeverGrows) {
  Block block;
  NyxMemoryStream stream;
  stream.Open(block.bytes.data(), 10);
  // The stream does not own this memory and may not replace it, so the seek to 20 fails where an
  // owned block would grow.
  EXPECT_EQ(stream.Grow(), 0);
  EXPECT_EQ(stream.GetStart(), block.bytes.data());
  EXPECT_EQ(stream.GetCapacity(), 10u);
  EXPECT_EQ(stream.Seek(20), 0);
}

}  // namespace
