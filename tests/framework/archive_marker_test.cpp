// The search for the "GCAS" marker block behind which an archive begins,
// over files built here with zlib's CRC-32.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/archive/nyx_archive.h"
#include "tests/framework/gca_fixture.h"

namespace {

// A marker block of length bytes: tag, length, filler, CRC-32 of the bytes
// before it (wrong when spoil is set).
Bytes Marker(std::uint32_t length, bool spoil = false) {
  Bytes block = ToBytes("GCAS");
  gca::AppendLe32(block, length);
  block.resize(length - 4, 0x33);
  gca::AppendLe32(block, ZlibCrc(block.data(), block.size()) ^ (spoil ? 0x100u : 0u));
  return block;
}

// size bytes of filler with blocks laid at their offsets.
Bytes FileOf(std::size_t size, const std::vector<std::pair<std::size_t, Bytes>>& blocks) {
  Bytes file(size, 0x11);
  for (const auto& [at, block] : blocks) std::copy(block.begin(), block.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
  return file;
}

TEST(ArchiveMarker, ByteSwap) {
  const std::pair<std::uint32_t, std::uint32_t> cases[] = {
      {0x47434153u, 0x53414347u}, {0x00000000u, 0x00000000u}, {0x12345678u, 0x78563412u}, {0xFF000001u, 0x010000FFu}};
  for (const auto& [value, swapped] : cases) EXPECT_EQ(ByteSwap32(value), swapped);
}

TEST(ArchiveMarker, FindsTheFirstValidBlock) {
  constexpr std::size_t kMiB = 1048576;
  struct Case {
    const char* what;
    Bytes file;
    std::uint32_t offset;
  };
  Bytes tag_only = ToBytes("GCAS");
  gca::AppendLe32(tag_only, 100);
  const Case cases[] = {
      {"a 7-byte file", Bytes(7, 0), 0},
      {"block of 100 at the start", FileOf(300, {{0, Marker(100)}}), 100},
      {"wrong CRC", FileOf(300, {{0, Marker(100, true)}}), 0},
      {"wrong CRC, then a valid block", FileOf(400, {{0, Marker(100, true)}, {150, Marker(60)}}), 210},
      {"block inside the one with a wrong CRC", FileOf(400, {{0, Marker(100, true)}, {20, Marker(40)}}), 60},
      {"two valid blocks", FileOf(400, {{10, Marker(50)}, {100, Marker(50)}}), 60},
      {"block as long as the file", Marker(64), 0},
      {"block running past the end", FileOf(90, {{0, tag_only}}), 0},
      {"length below 4", FileOf(64, {{0, Bytes{'G', 'C', 'A', 'S', 3, 0, 0, 0}}}), 0},
      {"tag at 1,048,568", FileOf(kMiB + 100, {{kMiB - 8, Marker(20)}}), kMiB + 12},
      {"tag at 1,048,569", FileOf(kMiB + 100, {{kMiB - 7, Marker(20)}}), 0},
      {"block reaching past the first MiB", FileOf(kMiB + 100, {{kMiB - 20, Marker(60)}}), kMiB + 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    EXPECT_EQ(FindArchiveOffset(SaveBytes(dir, "data.lib", c.file)), c.offset);
  }
}

TEST(ArchiveMarker, MissingFileHoldsNoArchive) {
  TempDir dir;
  EXPECT_EQ(FindArchiveOffset(dir.Join("missing.lib")), 0u);
  EXPECT_EQ(FindArchiveOffset(dir.path().string()), 0u);
}

TEST(ArchiveMarker, ManyLongCandidatesExhaustTheReadingBudget) {
  // Every candidate claims almost the rest of the file and fails its CRC;
  // reading them all would take far more than four times the file. The scan
  // gives up before it reaches the valid block at the end.
  constexpr std::size_t kSize = 200000;
  Bytes file(kSize, 0x11);
  for (std::size_t at = 0; at + 8 < 1000; at += 8) {
    std::copy_n("GCAS", 4, file.begin() + static_cast<std::ptrdiff_t>(at));
    PutU32At(file, at + 4, static_cast<std::uint32_t>(kSize - 2000));
  }
  const Bytes valid = Marker(40);
  std::copy(valid.begin(), valid.end(), file.begin() + 150000);
  TempDir dir;
  EXPECT_EQ(FindArchiveOffset(SaveBytes(dir, "data.lib", file)), 0u);
  // Without the candidates the same block is found.
  Bytes clean(kSize, 0x11);
  std::copy(valid.begin(), valid.end(), clean.begin() + 150000);
  EXPECT_EQ(FindArchiveOffset(SaveBytes(dir, "clean.lib", clean)), 150040u);
}

}  // namespace
