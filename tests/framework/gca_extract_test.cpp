// Extraction: notices and results of each way an extraction ends, the
// chunks and blocks it reports, solid archives and their index, and the
// facade's guard over the caller's buffer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "framework/archive/archive_notify.h"
#include "framework/archive/archive_reader.h"
#include "framework/archive/nyx_archive.h"
#include "tests/framework/gca_fixture.h"
#include "tools/gca/archive_writer.h"
#include "tools/gca/sample_data.h"

namespace {

using Code = std::uint32_t;
constexpr Code kBegin = NyxArchiveNotify::ExtractBegin;
constexpr Code kEnd = NyxArchiveNotify::ExtractEnd;
constexpr Code kCrcError = NyxArchiveNotify::EntryCrcError;
constexpr Code kTooLarge = NyxArchiveNotify::EntryTooLarge;
constexpr Code kSolid = NyxArchiveNotify::SolidArchive;

// A "GCA0" directory without its CRC flag, so that tests may change the
// records: record i at 16 + 32 i (flags, CRC-32, reserved, stored size,
// unpacked size).
gca::ArchiveOptions Options(bool compress, bool encipher = false) {
  gca::ArchiveOptions options;
  options.directory_crc = false;
  options.compress_data = compress;
  options.encipher_data = encipher;
  return options;
}

// In an archive of one member, RecordAt(1) = 16 + 32 = 48 is the end of the records rather than a
// record.
std::size_t RecordAt(int i) { return 16 + 32 * static_cast<std::size_t>(i); }

// A reader over bytes saved in its own directory, with a log whose hooks
// answer every question with answer.
class Opened {
 public:
  explicit Opened(const Bytes& bytes, int answer = -1) : log_(reader_, answer) {
    // Work buffers must exist before a block is decoded. This is EXPECT because the ASSERT macros
    // return from the function and cannot be used in a constructor.
    EXPECT_EQ(reader_.AllocBuffers(), 1);
    path_ = SaveBytes(dir_, "a.gca", bytes);
    reader_.SetPath(path_);
  }
  NyxArchiveReader& reader() { return reader_; }
  ReaderLog& log() { return log_; }
  const std::string& path() const { return path_; }

 private:
  // The order of these members matters: log_ binds to reader_, so it is built after it and
  // destroyed before it, taking its hooks off a reader that still exists. dir_ comes first so that
  // it outlives the reader that opens the file in it.
  TempDir dir_;
  std::string path_;
  NyxArchiveReader reader_;
  ReaderLog log_;
};

TEST(GcaExtract, CrcMismatchIsNotifiedAndTheDataReturned) {
  struct Case {
    const char* what;
    bool compress;
    bool entry_crc;
    std::vector<Code> notices;
  };
  const Case cases[] = {
      {"stored", false, true, {kBegin, kCrcError, kEnd}},
      {"compressed", true, true, {kBegin, kCrcError, kEnd}},
      {"without the CRC flag", true, false, {kBegin, kEnd}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gca::ArchiveMember member = gca::NamedMember("bad.bin", gca::SampleMixed(5000, 4));
    // The writer records this value in place of the data's own CRC, so the data itself stays
    // intact and only the comparison fails.
    member.stored_crc = 0x12345678;
    gca::ArchiveOptions options = Options(c.compress);
    options.entry_crc = c.entry_crc;
    Opened opened(gca::WriteArchive({member}, options).bytes);
    Bytes out(member.data.size());
    // The log answers -1 to every notice here, and the extraction still completes with 1: the
    // answer to a CRC notice does not stop it, unlike the answer to the solid archive notice.
    ASSERT_EQ(opened.reader().Extract(0, out.data()), 1);
    EXPECT_EQ(out, member.data);
    EXPECT_EQ(opened.log().Codes(), c.notices);
    for (const Notice& notice : opened.log().Notices()) EXPECT_EQ(notice.name, "bad.bin");
  }
}

// The stored bytes are deciphered with a key that depends on the member's name. Renaming the
// member in the image leaves its data bytes alone, yet they decipher to something else, and the
// mismatch shows only as a CRC notice because the record still holds the CRC of the original data.
TEST(GcaExtract, AnotherNameKeysTheSameBytesToOtherData) {
  const gca::ArchiveMember member = gca::NamedMember("key.txt", gca::SampleMixed(3000, 5));
  Bytes bytes = gca::WriteArchive({member}, Options(false, true)).bytes;
  bytes.at(RecordAt(1) + 1) = 'c';  // the name's first byte: "cey.txt"
  Opened opened(bytes);
  Bytes out(member.data.size());
  ASSERT_EQ(opened.reader().Extract(0, out.data()), 1);
  EXPECT_NE(out, member.data);
  EXPECT_EQ(opened.log().Codes(), (std::vector<Code>{kBegin, kCrcError, kEnd}));
}

TEST(GcaExtract, SizesAtTheLimitOfMemory) {
  // A "GCA3" record holds a 64-bit size; its directory CRC is retaken.
  struct Case {
    std::uint64_t size;
    int result;
    int thrown;
    std::vector<Code> notices;
  };
  const Case cases[] = {
      {std::uint64_t{1} << 32, 0, -1, {kBegin, kTooLarge}},
      // Attempted: the stored data runs out at the first chunk, before
      // anything is written.
      {(std::uint64_t{1} << 32) - 1, -1, 5, {kBegin}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    gca::ArchiveOptions options = Options(false);
    options.layout = gca::Layout::Gca3;
    gca::ArchiveImage image = gca::WriteArchive({gca::NamedMember("huge.bin", ToBytes("tiny"))}, options);
    const std::size_t directory = image.directory_offset;
    // The directory header takes 32 bytes and the size lies 16 bytes into the first record, which
    // GetEntrySize confirms below.
    PutU64At(image.bytes, directory + 32 + 16, c.size);
    // The directory CRC covers its own field as zero, so the order is fixed: change the size,
    // clear the field, then compute and store the CRC. A stale CRC would no longer match the
    // changed record.
    PutU32At(image.bytes, directory + 20, 0);
    PutU32At(image.bytes, directory + 20, ZlibCrc(image.bytes.data() + directory, image.directory_size));
    Opened opened(image.bytes);
    ASSERT_EQ(opened.reader().GetEntrySize(0), c.size);
    // Sixteen bytes are enough for a claimed size of 4 GiB only because neither case writes any
    // output; the fill of 0xEE proves it at the end.
    Bytes out(16, 0xEE);
    // Stays -1 when Extract throws, which tells a throw from the returned 0 of the size that is
    // refused with a notice.
    int result = -1;
    EXPECT_EQ(ThrownCode([&] { result = opened.reader().Extract(0, out.data()); }), c.thrown);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(opened.log().Codes(), c.notices);
    EXPECT_EQ(out, Bytes(16, 0xEE));
  }
}

// 2,621,440 bytes are two and a half MiB: two chunks of 1,048,576 and a last one of 524,288. Each
// report gives the running total, so the last one equals the size.
TEST(GcaExtract, StoredDataMovesInChunksOfOneMiB) {
  const gca::ArchiveMember member = gca::NamedMember("wide.bmp", gca::SampleMixed(2621440, 6));
  Opened opened(gca::WriteArchive({member}, Options(false)).bytes);
  Bytes out(member.data.size());
  ASSERT_EQ(opened.reader().Extract(0, out.data()), 1);
  EXPECT_EQ(out, member.data);
  const std::uint64_t total = 2621440;
  EXPECT_EQ(opened.log().Progress(), (std::vector<std::pair<std::uint64_t, std::uint64_t>>{
                                         {1048576, total}, {2097152, total}, {total, total}}));
}

TEST(GcaExtract, ChainDecodingPastTheSizeFailsWithAWriteError) {
  const gca::ArchiveMember member = gca::NamedMember("long.txt", gca::SampleMixed(5000, 7));
  Bytes bytes = gca::WriteArchive({member}, Options(true)).bytes;
  // Lowers the unpacked size from 5000 to 4000 while the chain still decodes to 5000 bytes.
  PutU32At(bytes, RecordAt(0) + 16, 4000);
  Opened opened(bytes);
  // The 16 bytes past the declared size are a guard: output up to byte 4000 is delivered before
  // the error, and nothing may land beyond it.
  Bytes out(4000 + 16, 0xEE);
  EXPECT_EQ(ThrownCode([&] { opened.reader().Extract(0, out.data()); }), 6);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 4000), Bytes(member.data.begin(), member.data.begin() + 4000));
  EXPECT_EQ(Bytes(out.begin() + 4000, out.end()), Bytes(16, 0xEE));
  EXPECT_EQ(opened.log().Codes(), (std::vector<Code>{kBegin}));
}

// Both cases extract member 0, but the compressed bit (0x01) sits in the other record in the first
// case and in its own in the second. One record with the bit is enough to have the members read as
// block chains.
TEST(GcaExtract, RecordFlagsCountForTheWholeArchive) {
  struct Case {
    const char* what;
    bool compress;
    std::uint32_t first_flags;
    int result;
    int thrown;
  };
  const Case cases[] = {
      // The second record's compressed bit makes both members chains.
      {"one compressed record among plain ones", true, 0x02, 1, -1},
      // Raw text read as a chain has no block tag.
      {"stored data under a compressed record", false, 0x03, -1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<gca::ArchiveMember> members = {gca::NamedMember("one.txt", ToBytes("plain text member")),
                                               gca::NamedMember("two.txt", ToBytes("another member"))};
    members[0].record_flags = c.first_flags;
    // Keeps the bit out of the second record, so that the first record alone brings it in.
    if (!c.compress) members[1].record_flags = 0x02;
    Opened opened(gca::WriteArchive(members, Options(c.compress)).bytes);
    Bytes out(members[0].data.size());
    int result = -1;
    EXPECT_EQ(ThrownCode([&] { result = opened.reader().Extract(0, out.data()); }), c.thrown);
    EXPECT_EQ(result, c.result);
    if (c.result == 1) {
      EXPECT_EQ(out, members[0].data);
    }
  }
}

TEST(GcaExtract, EmptyMemberNeedsNoFile) {
  Opened opened(gca::WriteArchive({gca::NamedMember("empty", Bytes{}), gca::NamedMember("full", ToBytes("data"))}, Options(true)).bytes);
  // Asking for the count makes the reader load the directory now; after the truncation below it
  // could not be read.
  ASSERT_EQ(opened.reader().GetEntryCount(), 2u);
  // Whatever happens to the file after its directory was read.
  ASSERT_EQ(truncate(opened.path().c_str(), 0), 0);
  opened.log().Clear();
  std::uint8_t out[4] = {};
  EXPECT_EQ(opened.reader().Extract(0, out), 1);
  EXPECT_EQ(opened.log().Codes(), (std::vector<Code>{kBegin, kEnd}));
  EXPECT_TRUE(opened.log().Progress().empty());
  // The member with data shows that the file really is gone: its read fails with code 5.
  EXPECT_EQ(ThrownCode([&] { opened.reader().Extract(1, out); }), 5);
}

// Offsets in the joined data: first.bin 0 to 9192, empty at 9192, second.txt 9192 to 11192,
// third.wav 11192 to 20192. third.wav thus begins in the third block (8192 to 12288) and ends in
// the fifth, which covers decoding across block borders.
std::vector<gca::ArchiveMember> SolidMembers() {
  // With blocks of 4096 bytes the second member starts 1,000 bytes into
  // the third block.
  return {gca::NamedMember("first.bin", gca::SampleMixed(2 * 4096 + 1000, 8)), gca::NamedMember("empty", Bytes{}),
          gca::NamedMember("second.txt", gca::SampleMixed(2000, 9)), gca::NamedMember("third.wav", gca::SampleMixed(9000, 10))};
}

Bytes SolidArchive(bool encipher) {
  gca::ArchiveOptions options;
  options.solid = true;
  options.encipher_data = encipher;
  options.block_length = 4096;
  return gca::WriteArchive(SolidMembers(), options).bytes;
}

TEST(GcaExtract, SolidMembersInAnyOrderFromTheirBlocks) {
  const std::vector<gca::ArchiveMember> members = SolidMembers();
  for (const bool encipher : {false, true}) {
    SCOPED_TRACE(encipher ? "enciphered" : "plain");
    // Answer 0 lets the reader build the index; with -1 it would refuse.
    Opened opened(SolidArchive(encipher), 0);
    bool first = true;
    // Starts in the middle, goes forward, back to the start, through the empty member and then
    // repeats one, so no extraction can rely on the position left by the one before it.
    for (const int i : {2, 3, 0, 1, 2}) {
      SCOPED_TRACE(i);
      Bytes out(members[static_cast<std::size_t>(i)].data.size());
      opened.log().Clear();
      ASSERT_EQ(opened.reader().Extract(i, out.data()), 1);
      EXPECT_EQ(out, members[static_cast<std::size_t>(i)].data);
      // The index is built once, at the first extraction.
      EXPECT_EQ(opened.log().Codes(),
                first ? (std::vector<Code>{kBegin, kSolid, kEnd}) : (std::vector<Code>{kBegin, kEnd}));
      first = false;
    }
  }
}

TEST(GcaExtract, SolidMemberInsideABlockCountsTheBytesBeforeIt) {
  Opened opened(SolidArchive(true), 0);
  Bytes out(2000);
  ASSERT_EQ(opened.reader().Extract(2, out.data()), 1);
  // The member starts 1,000 bytes into the third block (restored from that
  // block's cipher state) and ends inside it: one block is decoded, and
  // every report carries the member's size and the bytes passed over.
  const auto& progress = opened.log().Progress();
  ASSERT_FALSE(progress.empty());
  // 3000 is the 1000 bytes passed over plus the member's 2000.
  for (const auto& report : progress) EXPECT_EQ(report.second, 3000u);
  // The done count runs to the end of the decoded block, so it may exceed the total: 4096 against
  // 3000.
  EXPECT_EQ(progress.back().first, 4096u);
}

TEST(GcaExtract, SolidIndexIsRefusedWithoutAnAnswerAndBuiltAgainAfterClose) {
  Opened opened(SolidArchive(false), -1);
  std::uint8_t out[10000];
  // Refusing the index ends the extraction with 0 and no end notice, rather than with an
  // exception.
  EXPECT_EQ(opened.reader().Extract(0, out), 0);
  EXPECT_EQ(opened.log().Codes(), (std::vector<Code>{kBegin, kSolid}));
  // The empty member still succeeds under the same refusing answer, since it needs no data and
  // therefore no index.
  EXPECT_EQ(opened.reader().Extract(1, out), 1);

  Opened answered(SolidArchive(false), 0);
  ASSERT_EQ(answered.reader().Extract(0, out), 1);
  ASSERT_EQ(answered.reader().Extract(3, out), 1);
  // Close drops the index but keeps the path: the next extraction opens the file again without
  // SetPath and asks about the index once more.
  answered.reader().Close();
  answered.log().Clear();
  ASSERT_EQ(answered.reader().Extract(3, out), 1);
  EXPECT_EQ(answered.log().Codes(), (std::vector<Code>{kBegin, kSolid, kEnd}));
}

TEST(GcaExtract, FacadeFailsCleanlyAndStaysUsable) {
  const std::vector<gca::ArchiveMember> members = {gca::NamedMember("broken.bin", gca::SampleMixed(30000, 11)),
                                                   gca::NamedMember("intact.txt", ToBytes("intact member"))};
  gca::ArchiveImage image = gca::WriteArchive(members, Options(true));
  // Damage the middle of the first member's block chain.
  for (std::size_t i = 100; i < 200; ++i) image.bytes[image.data_offset + i] ^= 0x5A;
  TempDir dir;
  NyxArchive archive;
  ASSERT_EQ(archive.Init(), 1);
  archive.SetPath(SaveBytes(dir, "a.gca", image.bytes));
  Bytes out(30000);
  // The facade reports the damaged chain as 0 where the reader would throw, and the same object
  // then extracts the intact member.
  EXPECT_EQ(archive.Extract(0, out.data()), 0);
  Bytes small(13);
  EXPECT_EQ(archive.Extract(1, small.data()), 1);
  EXPECT_EQ(small, ToBytes("intact member"));
  // Indexes below zero and at the count (2) give an empty name and a zero size.
  EXPECT_EQ(archive.GetName(-1), "");
  EXPECT_EQ(archive.GetSize(2), 0u);

  // A member larger than the caller's buffer fails and writes nothing.
  Bytes guarded(12, 0xEE);
  // 12 bytes are one short of the 13 in "intact member".
  EXPECT_EQ(archive.Extract(1, guarded.data(), guarded.size()), 0);
  EXPECT_EQ(guarded, Bytes(12, 0xEE));

  archive.Destroy();
  EXPECT_EQ(archive.GetCount(), 0u);
  EXPECT_EQ(archive.Extract(1, small.data(), small.size()), 0);
  // Destroy is final: a later Init returns 0.
  EXPECT_EQ(archive.Init(), 0);
}

TEST(GcaExtract, FacadeWithoutWorkBuffersOrFile) {
  TempDir dir;
  NyxArchive missing;
  ASSERT_EQ(missing.Init(), 1);
  missing.SetPath(dir.Join("missing.gca"));
  EXPECT_EQ(missing.GetCount(), 0u);
  EXPECT_EQ(missing.GetName(0), "");

  NyxArchive uninitialised;
  uninitialised.SetPath(SaveBytes(dir, "a.gca", gca::WriteArchive({gca::NamedMember("x", ToBytes("xyz"))}, Options(false)).bytes));
  // The directory can be read before Init, but extraction needs the work buffers. Init afterwards
  // is enough, as the path set earlier is kept.
  ASSERT_EQ(uninitialised.GetCount(), 1u);
  std::uint8_t out[3];
  EXPECT_EQ(uninitialised.Extract(0, out, sizeof out), 0);
  ASSERT_EQ(uninitialised.Init(), 1);
  EXPECT_EQ(uninitialised.Extract(0, out, sizeof out), 1);
}

}  // namespace
