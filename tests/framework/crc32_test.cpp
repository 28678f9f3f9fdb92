/*
 * Checks NyxCRC32 against the standard check value and against zlib, in one call, in chained
 * pieces and on each CPU path the machine offers. Update takes the finished CRC of the bytes
 * before and returns a finished CRC, so any result can be the start of the next piece. Random data
 * comes from fixed seeds, so a failure can be repeated.
 */
#include "framework/streams/crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

std::uint32_t ZlibCrc(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0) {
  return static_cast<std::uint32_t>(crc32(crc, data, static_cast<uInt>(n)));
}

std::vector<std::uint8_t> RandomBytes(std::size_t n, std::uint32_t seed) {
  std::mt19937 engine(seed);
  std::vector<std::uint8_t> bytes(n);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(engine());
  return bytes;
}

TEST(Crc32, CheckValueOfTheNineDigits) {
  const NyxCRC32 crc;
  const auto* digits = reinterpret_cast<const std::uint8_t*>("123456789");
  EXPECT_EQ(crc.Compute(digits, 9), 0xCBF43926u);
  // The CRC of "12345" is carried into "6789" and must give the value of the whole.
  EXPECT_EQ(crc.Update(digits + 5, 4, crc.Compute(digits, 5)), 0xCBF43926u);
}

TEST(Crc32, MatchesZlibOverManyLengths) {
  const NyxCRC32 crc;
  const auto data = RandomBytes(70000, 1);
  for (std::size_t n : {0u, 1u, 2u, 3u, 4u, 7u, 8u, 15u, 16u, 255u, 256u, 1000u, 4096u, 65537u, 70000u}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(crc.Compute(data.data(), static_cast<std::uint32_t>(n)), ZlibCrc(data.data(), n));
  }
}

TEST(Crc32, ChainedPiecesMatchOneCallAndZlib) {
  const NyxCRC32 crc;
  const auto data = RandomBytes(100000, 2);
  std::mt19937 cuts(3);
  for (int round = 0; round < 20; ++round) {
    std::uint32_t ours = 0;
    std::uint32_t theirs = 0;
    std::size_t at = 0;
    while (at < data.size()) {
      // A piece may be 0 bytes long, which also tests an empty update in the middle of a chain.
      // The last piece is cut to what is left.
      const std::size_t piece = std::min<std::size_t>(cuts() % 5000, data.size() - at);
      ours = crc.Update(data.data() + at, static_cast<std::uint32_t>(piece), ours);
      theirs = ZlibCrc(data.data() + at, piece, theirs);
      at += piece;
    }
    EXPECT_EQ(ours, theirs);
    EXPECT_EQ(ours, crc.Compute(data.data(), static_cast<std::uint32_t>(data.size())));
  }
}

// Both paths, at every start alignment and at the lengths around the
// wide path's steps of 16 and 64 bytes and its threshold.
TEST(Crc32, EveryPathMatchesZlibAtEveryAlignment) {
  const auto data = RandomBytes(5000, 4);
  std::vector<NyxCpuPath> paths = {NyxCpuPath::Portable};
  // The wide path is added only where the processor supports it.
  if (NyxCpuHasWidePath()) paths.push_back(NyxCpuPath::Wide);
  for (NyxCpuPath path : paths) {
    SCOPED_TRACE(NyxCpuPathName(path));
    const NyxCRC32 crc(path);
    for (std::size_t start = 0; start < 16; ++start) {
      // Each length below 300 is tried, then every 13th, to limit the running time.
      for (std::size_t n = 0; n < 700; n += (n < 300 ? 1 : 13)) {
        // A start value other than 0 shows that the incoming CRC is taken in correctly at each
        // length.
        ASSERT_EQ(crc.Update(data.data() + start, static_cast<std::uint32_t>(n), 0x12345678u),
                  ZlibCrc(data.data() + start, n, 0x12345678u))
            << "start " << start << " length " << n;
      }
    }
    EXPECT_EQ(crc.Compute(data.data(), 4999), ZlibCrc(data.data(), 4999));
  }
}

TEST(Crc32, EmptyInputLeavesTheCrcUnchanged) {
  const NyxCRC32 crc;
  for (std::uint32_t value : {0u, 1u, 0xCBF43926u, 0xFFFFFFFFu}) {
    // Compared with the value itself, because zlib answers 0 for a null pointer whatever CRC it is
    // given.
    EXPECT_EQ(crc.Update(nullptr, 0, value), value);
  }
}

}  // namespace
