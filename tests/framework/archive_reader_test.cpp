/*
 * Drives one NyxArchiveReader at a time through its notify and progress hooks, its buffers, its
 * file handle and its chunk reads and writes. Memory streams and small temporary files stand in
 * for archives, and the probe shows or forces inner state that the public calls don't reveal.
 * Several tests first dirty a buffer or a flag on purpose, since a later check for a reset would
 * otherwise pass without proving anything. Expected CRC values come from zlib, and expected plain
 * data from the sample generators.
 */
#include "framework/archive/archive_reader.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/archive/archive_notify.h"
#include "framework/util/exception.h"
#include "tests/framework/archive_reader_probe.h"
#include "tests/framework/temp_dir_fixture.h"
#include "tools/gca/block_encoder.h"
#include "tools/gca/sample_data.h"

namespace {

using Probe = NyxArchiveReaderProbe;

const std::uint32_t kAllCodes[] = {NyxArchiveNotify::ExtractBegin,   NyxArchiveNotify::ExtractEnd,
                                   NyxArchiveNotify::EntryTooLarge,  NyxArchiveNotify::EntryCrcError,
                                   NyxArchiveNotify::SolidArchive,   NyxArchiveNotify::UnknownFormat,
                                   NyxArchiveNotify::PasswordNeeded, NyxArchiveNotify::KeyError,
                                   NyxArchiveNotify::DirectoryCrcError};

TEST(ArchiveReader, NotifyCodesCarryClassMessageAndContext) {
  struct Case {
    std::uint32_t code, expected;
  };
  // The expected numbers are written out as literals, so a change to how the codes are composed
  // shows up here.
  const Case cases[] = {
      {NyxArchiveNotify::ExtractBegin, 0x040A0800u},   {NyxArchiveNotify::ExtractEnd, 0x040B0800u},
      {NyxArchiveNotify::EntryTooLarge, 0x0C880800u},  {NyxArchiveNotify::EntryCrcError, 0x0C200800u},
      {NyxArchiveNotify::SolidArchive, 0x08840400u},   {NyxArchiveNotify::UnknownFormat, 0x0C800400u},
      {NyxArchiveNotify::PasswordNeeded, 0x04240400u}, {NyxArchiveNotify::KeyError, 0x0C240400u},
      {NyxArchiveNotify::DirectoryCrcError, 0x0C200400u},
  };
  for (const Case& c : cases) EXPECT_EQ(c.code, c.expected);
}

TEST(ArchiveReader, WithoutHooksNotifyAnswersMinusOneAndProgressOne) {
  NyxArchiveReader reader;
  for (const std::uint32_t code : kAllCodes) EXPECT_EQ(reader.Notify(code, "a\\b.bmp"), -1) << code;
  // A code outside the list and an empty name get the same default answer.
  EXPECT_EQ(reader.Notify(0, ""), -1);
  // The figures run up to the largest 32-bit and 64-bit values; none of them changes the answer.
  for (const std::uint64_t figure : {0ull, 1ull, 0xFFFFFFFFull, ~0ull}) EXPECT_EQ(reader.Progress(figure, figure), 1);
}

// The hooks are plain functions without a context argument, so what they hear is kept in static
// members. Nothing clears these, so a second test using them would have to do so first.
struct HookLog {
  static inline std::vector<std::uint32_t> codes;
  static inline std::vector<std::string> names;
  static inline std::vector<std::pair<std::uint64_t, std::uint64_t>> figures;
  static inline NyxArchiveReader* seen = nullptr;

  static int Notify(std::uint32_t code, std::string name, NyxArchiveReader* reader) {
    codes.push_back(code);
    names.push_back(name);
    name += "changed";  // the hook's own copy
    seen = reader;
    // Differs from -1, the answer without a hook, so the test can tell that the hook's own result
    // is passed back.
    return 7;
  }
  static int Progress(std::uint64_t done, std::uint64_t total, NyxArchiveReader* reader) {
    figures.emplace_back(done, total);
    seen = reader;
    // Differs from 1, the answer without a hook.
    return 0;
  }
};

TEST(ArchiveReader, HooksHearEveryCallAndAnswer) {
  NyxArchiveReader reader;
  reader.SetNotifyHook(&HookLog::Notify);
  reader.SetProgressHook(&HookLog::Progress);
  const std::string name = "adv\\st01_text.txt";
  EXPECT_EQ(reader.Notify(NyxArchiveNotify::ExtractBegin, name), 7);
  // The hook appended to its parameter; the caller's string must not show it.
  EXPECT_EQ(name, "adv\\st01_text.txt");
  EXPECT_EQ(HookLog::seen, &reader);
  EXPECT_EQ(reader.Progress(5, 9), 0);
  EXPECT_EQ(HookLog::codes, (std::vector<std::uint32_t>{NyxArchiveNotify::ExtractBegin}));
  EXPECT_EQ(HookLog::names, (std::vector<std::string>{name}));
  EXPECT_EQ(HookLog::figures, (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{5, 9}}));
}

struct BufferView {
  std::uint8_t* bytes;
  std::size_t size;
};

// The five buffers that start as zeros, seen as bytes. The LZP table is left out because its empty
// entries are -1. The pointers are null while no buffers are allocated, so sizes may be used only
// after a null check.
std::vector<BufferView> ByteBuffers(NyxArchiveReader& reader) {
  return {{Probe::BlockBuffer(reader), NyxArchiveReader::kBlockBufferSize},
          {Probe::OutputBuffer(reader), NyxArchiveReader::kOutputBufferSize},
          {Probe::StageBuffer(reader), NyxArchiveReader::kStageBufferSize},
          {Probe::TransformBuffer(reader), NyxArchiveReader::kTransformBufferSize},
          {reinterpret_cast<std::uint8_t*>(Probe::TransformVector(reader)),
           NyxArchiveReader::kTransformVectorEntries * sizeof(std::uint32_t)}};
}

void ExpectFreshBuffers(NyxArchiveReader& reader) {
  EXPECT_EQ(Probe::BuffersReady(reader), 1);
  for (const BufferView& b : ByteBuffers(reader)) {
    // ASSERT leaves this helper before a null pointer is scanned, but the calling test continues.
    ASSERT_NE(b.bytes, nullptr);
    EXPECT_TRUE(std::all_of(b.bytes, b.bytes + b.size, [](std::uint8_t x) { return x == 0; }));
  }
  const std::int32_t* table = Probe::LzpTable(reader);
  ASSERT_NE(table, nullptr);
  // One entry for each 16-bit context, where -1 marks a context without a position. The 8 entries
  // behind them start at 0 instead.
  EXPECT_TRUE(std::all_of(table, table + 65536, [](std::int32_t p) { return p == -1; }));
  EXPECT_TRUE(std::all_of(table + 65536, table + 65544, [](std::int32_t p) { return p == 0; }));
}

TEST(ArchiveReader, ConstructionAllocatesNothing) {
  NyxArchiveReader reader;
  EXPECT_EQ(Probe::BuffersReady(reader), 0);
  EXPECT_EQ(Probe::OutputBuffer(reader), nullptr);
  EXPECT_EQ(Probe::LzpTable(reader), nullptr);
  EXPECT_FALSE(Probe::HoldsFile(reader));
  EXPECT_EQ(Probe::DirectoryRead(reader), 0);
}

// Decoding leaves positions in the table and bytes in every buffer; a second
// allocation starts again from zeros and empty positions.
TEST(ArchiveReader, EachAllocationGivesFreshZeroedBuffers) {
  NyxArchiveReader reader;
  ASSERT_EQ(reader.AllocBuffers(), 1);
  ExpectFreshBuffers(reader);
  const auto text = gca::SampleText(20000, 1);
  auto block = gca::EncodeBlock(text.data(), 20000, {gca::BlockKind::Param, 0x91005600u, true});
  NyxMemoryStream stream;
  stream.Open(block.data(), static_cast<std::uint32_t>(block.size()));
  ASSERT_EQ(reader.ReadBlock(Probe::OutputBuffer(reader), &stream), 20000u);
  // Checks that decoding really wrote to the table; otherwise the second check for fresh buffers
  // would prove nothing.
  ASSERT_NE(Probe::LzpTable(reader)[0], -1);
  ASSERT_EQ(reader.AllocBuffers(), 1);
  ExpectFreshBuffers(reader);
}

TEST(ArchiveReader, FreeBuffersReleasesThemAndClosesTheArchive) {
  TempDir dir;
  dir.WriteFile("data.lib", "GCA0");
  NyxArchiveReader reader;
  ASSERT_EQ(reader.AllocBuffers(), 1);
  reader.SetPath(dir.Join("data.lib"));
  ASSERT_EQ(reader.OpenFile(), 1);
  // Forced to 1 so that the later 0 shows that FreeBuffers cleared it.
  Probe::SetDirectoryRead(reader);
  reader.FreeBuffers();
  EXPECT_EQ(Probe::BuffersReady(reader), 0);
  for (const BufferView& b : ByteBuffers(reader)) EXPECT_EQ(b.bytes, nullptr);
  EXPECT_EQ(Probe::LzpTable(reader), nullptr);
  EXPECT_FALSE(Probe::HoldsFile(reader));
  EXPECT_EQ(Probe::DirectoryRead(reader), 0);
  // The path stays: the buffers and the file come back.
  ASSERT_EQ(reader.AllocBuffers(), 1);
  EXPECT_EQ(reader.OpenFile(), 1);
}

TEST(ArchiveReader, OpenFileOfAMissingPathHoldsAClosedFile) {
  TempDir dir;
  NyxArchiveReader reader;
  reader.SetPath(dir.Join("missing.lib"));
  EXPECT_EQ(reader.OpenFile(), 0);
  // A failed open still leaves a file object behind, with handle -1. Holding a file therefore
  // doesn't mean that it is open.
  EXPECT_TRUE(Probe::HoldsFile(reader));
  EXPECT_EQ(Probe::File(reader)->GetHandle(), -1);
  EXPECT_EQ(Probe::DirectoryRead(reader), 0);
  EXPECT_EQ(reader.Close(), 1);
  EXPECT_FALSE(Probe::HoldsFile(reader));
}

TEST(ArchiveReader, OpenFileReplacesTheFileAndForgetsTheDirectory) {
  TempDir dir;
  // The contents are 5 and 7 bytes long, so the size alone tells which file is open.
  dir.WriteFile("one.lib", "first");
  dir.WriteFile("two.lib", "second!");
  NyxArchiveReader reader;
  reader.SetPath(dir.Join("one.lib"));
  ASSERT_EQ(reader.OpenFile(), 1);
  Probe::SetDirectoryRead(reader);
  // A new path forgets the directory but keeps the file open.
  reader.SetPath(dir.Join("two.lib"));
  EXPECT_EQ(Probe::DirectoryRead(reader), 0);
  EXPECT_NE(Probe::File(reader)->GetHandle(), -1);
  EXPECT_EQ(Probe::File(reader)->GetSize(), 5u);
  // SetPath has just cleared the flag. It is set again so that the next check sees OpenFile clear
  // it by itself.
  Probe::SetDirectoryRead(reader);
  ASSERT_EQ(reader.OpenFile(), 1);
  EXPECT_EQ(Probe::DirectoryRead(reader), 0);
  EXPECT_EQ(Probe::File(reader)->GetSize(), 7u);
  EXPECT_EQ(Probe::File(reader)->GetName(), dir.Join("two.lib"));
}

TEST(ArchiveReader, CloseWithoutAFileAnswersOne) {
  NyxArchiveReader reader;
  // The flag is set although no file is held, to show that Close resets it in that case too.
  Probe::SetDirectoryRead(reader);
  EXPECT_EQ(reader.Close(), 1);
  EXPECT_EQ(Probe::DirectoryRead(reader), 0);
  // Closing a second time is allowed and gives the same answer.
  EXPECT_EQ(reader.Close(), 1);
}

TEST(ArchiveReader, ReadChunkReadsWholeChunksOrFails) {
  NyxArchiveReader reader;
  std::vector<std::uint8_t> data = gca::SampleNoise(100, 3);
  NyxMemoryStream stream;
  stream.Open(data.data(), 100);
  std::vector<std::uint8_t> got(100);
  reader.ReadChunk(got.data(), &stream, 60);
  // A length of 0 is valid and must not move the stream: the next read depends on 40 bytes being
  // left.
  reader.ReadChunk(got.data() + 60, &stream, 0);
  EXPECT_TRUE(std::equal(got.begin(), got.begin() + 60, data.begin()));
  try {
    // Asks for 41 bytes where 40 are left, one too many, so the short read must end in an
    // exception.
    reader.ReadChunk(got.data() + 60, &stream, 41);
    ADD_FAILURE() << "no exception";
  } catch (const NyxException& e) {
    EXPECT_EQ(e.GetCode(), NyxException::ReadFailed);
  }
}

TEST(ArchiveReader, ReadChunkDeciphersWhileTheReaderDeciphersReads) {
  const std::vector<std::uint8_t> plain = gca::SampleText(1000, 4);
  // Encrypt works in place, so the cipher text is made in a copy and the plain text stays for
  // comparison.
  std::vector<std::uint8_t> stored = plain;
  NyxStreamCipher writer;
  writer.SetKey("ShellAndCraterKeyadv\\st01_text.txt");
  writer.Encrypt(stored.data(), 1000);

  NyxArchiveReader reader;
  // The reader's cipher needs the same key and must stand at the start of its keystream, as the
  // writer's did.
  Probe::Cipher(reader).SetKey("ShellAndCraterKeyadv\\st01_text.txt");
  Probe::SetDecipherReads(reader, 1);
  NyxMemoryStream stream;
  stream.Open(stored.data(), 1000);
  std::vector<std::uint8_t> got(1000);
  // Pieces of any size continue the keystream.
  reader.ReadChunk(got.data(), &stream, 3);
  reader.ReadChunk(got.data() + 3, &stream, 500);
  reader.ReadChunk(got.data() + 503, &stream, 497);
  EXPECT_EQ(got, plain);

  // With deciphering off, the same stream must give the stored bytes as they are.
  Probe::SetDecipherReads(reader, 0);
  stream.Seek(0);
  reader.ReadChunk(got.data(), &stream, 999);
  EXPECT_TRUE(std::equal(got.begin(), got.begin() + 999, stored.begin()));
}

TEST(ArchiveReader, WriteChunkKeepsTheRunningCrcOfWhatItWrites) {
  const std::vector<std::uint8_t> data = gca::SamplePcm(5000, 5);
  std::vector<std::uint8_t> target(5000);
  NyxArchiveReader reader;
  NyxMemoryStream out;
  out.Open(target.data(), 5000);
  reader.WriteChunk(&out, data.data(), 1234);
  // An empty write between the two pieces must leave both the stream position and the CRC alone;
  // 1234 + 0 + 3766 = 5000.
  reader.WriteChunk(&out, data.data() + 1234, 0);
  reader.WriteChunk(&out, data.data() + 1234, 3766);
  EXPECT_EQ(target, data);
  // The CRC carried across three calls equals zlib's over the whole data in one call.
  EXPECT_EQ(Probe::RunningCrc(reader), static_cast<std::uint32_t>(crc32(0, data.data(), 5000)));

  // With the entry CRC not checked, the running CRC stays.
  Probe::SetCheckEntryCrc(reader, 0);
  out.Seek(0);
  // These 100 bytes would change the running CRC if they were counted.
  reader.WriteChunk(&out, data.data(), 100);
  EXPECT_EQ(Probe::RunningCrc(reader), static_cast<std::uint32_t>(crc32(0, data.data(), 5000)));
}

TEST(ArchiveReader, WriteChunkFailsOnAShortWrite) {
  std::vector<std::uint8_t> target(10);
  const std::vector<std::uint8_t> data(11, 0x5A);
  NyxArchiveReader reader;
  NyxMemoryStream out;
  out.Open(target.data(), 10);
  try {
    // 11 bytes into room for 10: the write comes up one short and must throw.
    reader.WriteChunk(&out, data.data(), 11);
    ADD_FAILURE() << "no exception";
  } catch (const NyxException& e) {
    EXPECT_EQ(e.GetCode(), NyxException::WriteFailed);
  }
  // What fitted was written.
  EXPECT_EQ(target, std::vector<std::uint8_t>(10, 0x5A));
}

}  // namespace
