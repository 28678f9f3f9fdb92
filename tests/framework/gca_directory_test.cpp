// Directory reading: each malformed or refused directory fails in the way
// the format gives, with its notice, and the boundaries of the areas hold
// to the byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/archive/archive_notify.h"
#include "framework/archive/archive_reader.h"
#include "framework/archive/nyx_archive.h"
#include "tests/framework/gca_fixture.h"
#include "tools/gca/archive_writer.h"
#include "tools/gca/block_encoder.h"

namespace {

using Code = std::uint32_t;
constexpr Code kPassword = NyxArchiveNotify::PasswordNeeded;
constexpr Code kKey = NyxArchiveNotify::KeyError;
constexpr Code kCrc = NyxArchiveNotify::DirectoryCrcError;
constexpr Code kFormat = NyxArchiveNotify::UnknownFormat;

// Two stored members under a plain "GCA0" directory without its CRC flag,
// so that tests may change its bytes: header at 0, records at 16, the
// names "\x05a.txt" at 80 and "\x05b.txt" at 86, check words at 92, data
// from 100.
gca::ArchiveOptions PlainOptions() {
  gca::ArchiveOptions options;
  // With the CRC on, each patched byte would end in the same CRC error instead of reaching the
  // check that a case is about.
  options.directory_crc = false;
  options.compress_data = false;
  return options;
}

// The data is 5 and 100 bytes long and is stored as it is, so offsets can be counted by hand: 16 +
// 2 * 32 = 80 for the names, 80 + 6 + 6 = 92 for the check words.
std::vector<gca::ArchiveMember> TwoMembers() { return {gca::NamedMember("a.txt", ToBytes("hello")), gca::NamedMember("b.txt", Bytes(100, 7))}; }

// Members whose directory compresses well: long, repetitive names.
std::vector<gca::ArchiveMember> RepetitiveMembers() {
  return {gca::NamedMember(std::string(200, 'a'), ToBytes("one")), gca::NamedMember(std::string(200, 'b'), ToBytes("two"))};
}

Bytes Made(const std::vector<gca::ArchiveMember>& members, gca::ArchiveOptions options) {
  return gca::WriteArchive(members, options).bytes;
}

Bytes Plain() { return Made(TwoMembers(), PlainOptions()); }

// Works on its own copy and replaces one 32-bit word, so a case can patch a freshly made archive
// without touching another.
Bytes Patched(Bytes bytes, std::size_t at, std::uint32_t value) {
  PutU32At(bytes, at, value);
  return bytes;
}

Bytes WithByte(Bytes bytes, std::size_t at, std::uint8_t value) {
  // at() throws on an offset outside the archive, so a wrong offset in a case cannot write past
  // the bytes.
  bytes.at(at) = value;
  return bytes;
}

// A "GCA3" directory behind its outer header, from the area after the
// 32-byte header, with its CRC-32 taken by zlib.
Bytes Gca3Archive(std::uint32_t flags, std::uint32_t count, const Bytes& area) {
  Bytes bytes;
  gca::AppendLe32(bytes, 0x58414347);  // "GCAX"
  gca::AppendLe32(bytes, 0);
  // The directory's offset: it follows directly on the 16 bytes of the outer header.
  gca::AppendLe64(bytes, 16);
  Bytes directory;
  gca::AppendLe32(directory, 0x33414347);  // "GCA3"
  gca::AppendLe32(directory, flags);
  // The stated size includes the 32-byte header, so an empty area gives 32.
  gca::AppendLe64(directory, 32 + area.size());
  gca::AppendLe32(directory, 0);
  gca::AppendLe32(directory, 0);
  gca::AppendLe32(directory, count);
  gca::AppendLe32(directory, 0);
  directory.insert(directory.end(), area.begin(), area.end());
  // The CRC word at offset 20 counts as zero in its own sum, so it is filled in last, once the
  // area is in place. Changing the directory after this makes the word wrong.
  PutU32At(directory, 20, ZlibCrc(directory.data(), directory.size()));
  bytes.insert(bytes.end(), directory.begin(), directory.end());
  return bytes;
}

// A "GCA0" directory of count entries, flags and area, nothing after it.
Bytes Gca0Archive(std::uint32_t flags, std::uint32_t count, const Bytes& area) {
  Bytes bytes;
  gca::AppendLe32(bytes, 0x30414347);  // "GCA0"
  gca::AppendLe32(bytes, flags);
  gca::AppendLe32(bytes, count);
  // The size word covers the 16-byte header and the area; an empty area gives 16.
  gca::AppendLe32(bytes, static_cast<std::uint32_t>(16 + area.size()));
  bytes.insert(bytes.end(), area.begin(), area.end());
  return bytes;
}

// Returning and throwing exclude each other, so at most one of result and thrown differs from -1,
// and the initial values stand for "did not happen".
struct Outcome {
  int result = -1;  // of Open; -1 when it threw
  int thrown = -1;  // the NyxException code; -1 when none
  std::vector<Code> notices;
};

// Opens the bytes as an archive with a reader whose questions are answered by answer, or by the
// entry in answers for a particular code. The buffers are allocated first, so their absence cannot
// be the cause of a failure.
Outcome OpenWith(const Bytes& bytes, int answer, std::map<Code, int> answers = {}) {
  TempDir dir;
  NyxArchiveReader reader;
  ReaderLog log(reader, answer, std::move(answers));
  EXPECT_EQ(reader.AllocBuffers(), 1);
  reader.SetPath(SaveBytes(dir, "a.gca", bytes));
  Outcome outcome;
  outcome.thrown = ThrownCode([&] { outcome.result = reader.Open(); });
  // Copied before the repeated query below, which reads the directory again and would log its
  // notices a second time.
  outcome.notices = log.Codes();
  if (outcome.result != 1) {
    // A failed reading answers every query with nothing; it reads again,
    // and fails again, at the next one.
    std::uint32_t count = 0;
    // If the query throws, count keeps its 0, so the check after it holds for both ways of
    // failing.
    EXPECT_EQ(ThrownCode([&] { count = reader.GetEntryCount(); }), outcome.thrown);
    EXPECT_EQ(count, 0u);
  }
  return outcome;
}

// The expected ending is given three ways: result 1 for success or 0 for a refusal, thrown for the
// code of an exception, and notices in the order they were raised.
struct DirectoryCase {
  const char* what;
  std::function<Bytes()> make;
  int answer;  // of every question
  std::map<Code, int> answers;
  int result;
  int thrown;
  std::vector<Code> notices;
};

TEST(GcaDirectory, RefusalsAndFormatErrors) {
  const auto outer = [] {
    gca::ArchiveOptions options = PlainOptions();
    options.outer_header = true;
    return Made(TwoMembers(), options);
  };
  const auto enciphered = [](const char* pass_phrase) {
    gca::ArchiveOptions options = PlainOptions();
    options.encipher_directory = true;
    options.pass_phrase = pass_phrase;
    return Made(TwoMembers(), options);
  };
  // Here the second check word, at 92 + 4 = 96, holds a CRC that is verified, so patching it or
  // any byte it covers must be noticed.
  const auto with_crc = [] {
    gca::ArchiveOptions options = PlainOptions();
    options.directory_crc = true;
    return Made(TwoMembers(), options);
  };
  // The block kind can be chosen, because a directory held in a stored block is a format error
  // while a Param block is decoded.
  const auto compressed = [](gca::BlockKind kind) {
    gca::ArchiveOptions options = PlainOptions();
    options.compress_directory = true;
    options.directory_blocks.kind = kind;
    return Made(RepetitiveMembers(), options);
  };
  // Returns the whole image rather than its bytes, since the cases need directory_offset to find
  // the header words to patch.
  const auto gca3 = [] {
    gca::ArchiveOptions options = PlainOptions();
    options.layout = gca::Layout::Gca3;
    return gca::WriteArchive(TwoMembers(), options);
  };
  const std::size_t file_size = Plain().size();

  // In these cases answer -1 stops at a question. An answer of 0 reads on, except for the outer
  // reserved word, which fails either way. The last 8 bytes of a "GCA0" directory are its check
  // words: with 20 bytes the first would start at 12, inside the header, so code 5 is thrown,
  // while with 24 bytes it starts at 16 and is read. Four records need 16 + 4 * 32 = 144 bytes,
  // more than the 100 there are. A length of 0x60 at 86 would run the name on to 183.
  const DirectoryCase cases[] = {
      {"intact", Plain, -1, {}, 1, -1, {}},
      {"first header not GCA", [] { return Patched(Plain(), 0, 0x30414358); }, 0, {}, 0, -1, {}},
      {"outer reserved word 1, answered 0", [&] { return Patched(outer(), 4, 1); }, 0, {}, 0, -1, {kFormat}},
      {"outer header pointing at data", [&] { return Patched(outer(), 8, 16); }, 0, {}, 0, -1, {}},
      {"unknown tag", [] { return Patched(Plain(), 0, 0x39414347); }, -1, {}, 0, -1, {kFormat}},
      {"unknown tag answered 0 reads on", [] { return Patched(Plain(), 0, 0x39414347); }, 0, {}, 1, -1, {kFormat}},
      {"size below 16", [] { return Patched(Plain(), 12, 15); }, -1, {}, 0, -1, {}},
      {"size of the whole file", [&] { return Patched(Plain(), 12, static_cast<std::uint32_t>(file_size)); }, -1,
       {}, 1, -1, {}},
      {"size one past the file", [&] { return Patched(Plain(), 12, static_cast<std::uint32_t>(file_size + 1)); },
       -1, {}, 0, -1, {}},
      {"enciphered", [&] { return enciphered("ShellAndCraterKey"); }, -1, {}, 0, -1, {kPassword}},
      {"enciphered, answered 0", [&] { return enciphered("ShellAndCraterKey"); }, 0, {}, 1, -1, {kPassword}},
      {"enciphered with another key", [&] { return enciphered("AnotherPassPhrase"); }, -1, {{kPassword, 0}}, 0, -1,
       {kPassword, kKey}},
      {"CRC word wrong", [&] { return Patched(with_crc(), 96, 0); }, -1, {}, 0, -1, {kCrc}},
      {"CRC word wrong, answered 0", [&] { return Patched(with_crc(), 96, 0); }, 0, {}, 1, -1, {kCrc}},
      {"CRC word wrong without its flag", [] { return Patched(Plain(), 96, 12345); }, -1, {}, 1, -1, {}},
      {"CRC-32 over a changed name byte", [&] { return WithByte(with_crc(), 81, 'c'); }, -1, {}, 0, -1, {kCrc}},
      {"GCA3 CRC word wrong",
       [&] {
         const gca::ArchiveImage image = gca3();
         // Offset 20 within the directory is its CRC word, the one Gca3Archive also fills in.
         return Patched(image.bytes, image.directory_offset + 20, 0);
       },
       -1, {}, 0, -1, {kCrc}},
      {"GCA3 size below 32", [&] {
         const gca::ArchiveImage image = gca3();
         // One less than the fixed header takes. Only the low half of the 64-bit size is written;
         // the high half is already zero.
         return Patched(image.bytes, image.directory_offset + 8, 31);
       }, -1, {}, 0, -1, {}},
      {"compressed directory", [&] { return compressed(gca::BlockKind::Param); }, -1, {}, 1, -1, {}},
      {"compressed directory as one stored block", [&] { return compressed(gca::BlockKind::Stored); }, -1, {}, -1,
       5, {}},
      {"compressed directory decoding past its size",
       [&] {
         Bytes bytes = compressed(gca::BlockKind::Param);
         // The decoded size is the first word behind the 16-byte header. Stating one byte less
         // than the blocks hold makes the decoding run past it, which throws 6 and not 5.
         return Patched(bytes, 16, U32At(bytes, 16) - 1);
       },
       -1, {}, -1, 6, {}},
      {"decoded directory over 64 MiB",
       [&] { return Patched(compressed(gca::BlockKind::Param), 16, (64u << 20) + 1); }, -1, {}, -1, 5, {}},
      {"records beyond the decoded directory",
       [&] {
         Bytes bytes = compressed(gca::BlockKind::Param);
         // Each record takes 32 bytes, so U / 32 + 1 of them cannot fit into U decoded bytes,
         // whatever U is. With U = 100 that would be 4 records, or 128 bytes.
         return Patched(bytes, 8, U32At(bytes, 16) / 32 + 1);
       },
       -1, {}, -1, 5, {}},
      {"records beyond the area", [] { return Patched(Plain(), 8, 4); }, -1, {}, -1, 5, {}},
      {"names region ending inside a name", [] { return WithByte(Plain(), 86, 0x60); }, -1, {}, -1, 5, {}},
      {"no entries", [] { return Patched(Plain(), 8, 0); }, -1, {}, 1, -1, {}},
      {"zero word beyond a 20-byte directory", [] { return Gca0Archive(0x04, 0, Bytes(4, 0)); }, 0, {}, -1, 5,
       {kPassword}},
      {"zero word of a 24-byte directory", [] { return Gca0Archive(0x04, 0, Bytes(8, 0)); }, 0, {}, 1, -1,
       {kPassword, kKey}},
      {"CRC word beyond a 16-byte directory", [] { return Gca0Archive(0x02, 0, {}); }, -1, {}, -1, 5, {}},
      {"decoded size beyond a 16-byte directory", [] { return Gca0Archive(0x01, 0, {}); }, -1, {}, -1, 5, {}},
      {"GCA3 decoded size beyond a 32-byte directory", [] { return Gca3Archive(0x001, 0, {}); }, -1, {}, -1, 5, {}},
  };
  for (const DirectoryCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The archive is built here, within the trace, so a failure while making it is reported under
    // the name of its case.
    const Outcome outcome = OpenWith(c.make(), c.answer, c.answers);
    EXPECT_EQ(outcome.result, c.result);
    EXPECT_EQ(outcome.thrown, c.thrown);
    EXPECT_EQ(outcome.notices, c.notices);
  }
}

TEST(GcaDirectory, NamesInBothLengthForms) {
  // The lengths run from 0 to 8191, which is 2^13 - 1. One name begins with the byte 0x1F, which
  // must be taken as text and not as a length, and one holds a double-byte character followed by a
  // real backslash. Each member's data is a different digit, so extracting it proves that the
  // name, the record and the data at one index belong together.
  std::vector<gca::ArchiveMember> members = {
      gca::NamedMember("short", ToBytes("1")),         gca::NamedMember(std::string(300, 'L'), ToBytes("2")),
      gca::NamedMember("", ToBytes("3")),              gca::NamedMember("\x1F" "control", ToBytes("4")),
      gca::NamedMember("\x95\x5C\\x.bmp", ToBytes("5")), gca::NamedMember(std::string(8191, 'M'), ToBytes("6")),
  };
  // Five characters would fit the one-byte form; this makes the writer use the longer form for a
  // short name too.
  members[0].two_byte_length = true;
  for (const gca::Layout layout : {gca::Layout::Gca0, gca::Layout::Gca3}) {
    gca::ArchiveOptions options;
    options.layout = layout;
    options.compress_data = false;
    TempDir dir;
    NyxArchive archive;
    ASSERT_EQ(archive.Init(), 1);
    archive.SetPath(SaveBytes(dir, "a.gca", gca::WriteArchive(members, options).bytes));
    ASSERT_EQ(archive.GetCount(), members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
      EXPECT_EQ(archive.GetName(static_cast<int>(i)), members[i].name);
      char out = 0;
      EXPECT_EQ(archive.Extract(static_cast<int>(i), &out, 1), 1);
      EXPECT_EQ(out, members[i].data[0]);
    }
  }
}

TEST(GcaDirectory, QueriesOutsideTheEntriesAnswerNothing) {
  TempDir dir;
  NyxArchiveReader reader;
  ReaderLog log(reader, -1);
  reader.SetPath(SaveBytes(dir, "a.gca", Plain()));
  ASSERT_EQ(reader.GetEntryCount(), 2u);
  // The index just below the first, the one just past the last, and a huge one: (1 << 30) * 32 is
  // 2^35, which in 32 bits wraps to 0 and would land on the first record if the index were
  // multiplied before it is checked.
  for (const int i : {-1, 2, 1 << 30}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(reader.GetEntryName(i), "");
    EXPECT_EQ(reader.GetEntrySize(i), 0u);
    char byte = 0;
    EXPECT_EQ(reader.Extract(i, &byte), 0);
  }
  // The index is checked before anything is announced, so not even the begin notice of an
  // extraction is sent.
  EXPECT_TRUE(log.Notices().empty());
}

// A compressed directory of exactly 100 decoded bytes (one record and its
// name) whose chain is padded to chain_size bytes: the stage stream may end
// in zero bytes, which read as the bytes past its end do.
Bytes PaddedChain(bool gca3, std::size_t chain_size) {
  // The record is left all zero, as only the opening of the directory is tested. The name fills
  // the rest: a two-byte length and 66 characters, or a one-byte length and 67, both 68 bytes
  // after the 32 of the record.
  Bytes decoded(32, 0);
  if (gca3) {
    gca::AppendLe16(decoded, 66);
  } else {
    decoded.push_back(67);
  }
  decoded.resize(100, 'q');
  gca::BlockOptions options;
  Bytes block = gca::EncodeBlock(decoded.data(), static_cast<std::uint32_t>(decoded.size()), options);
  // Padding can only lengthen the block, so it must not be longer than the wanted size to begin
  // with.
  EXPECT_LE(block.size(), chain_size);
  const std::uint32_t stage_size = U32At(block, 16);
  const std::size_t pad = chain_size - block.size();
  // The zeros go to the end of the stage stream, which starts 28 bytes into the block, and not to
  // the end of the block, where they would lie outside the chain.
  block.insert(block.begin() + static_cast<std::ptrdiff_t>(28 + stage_size), pad, 0);
  // The stated stream size grows with the padding, so that the zeros count as part of the stream.
  PutU32At(block, 16, static_cast<std::uint32_t>(stage_size + pad));
  return block;
}

TEST(GcaDirectory, ChainMustLieWithinItsWindow) {
  struct Case {
    bool gca3;
    std::size_t chain_size;
    int thrown;
  };
  // "GCA0": the window is U - 4 = 96 bytes from the decoded size on;
  // "GCA3": U = 100 bytes from offset 40.
  const Case cases[] = {{false, 96, -1}, {false, 97, 5}, {true, 97, -1}, {true, 100, -1}, {true, 101, 5}};
  // A chain of 97 bytes is the telling size: one too many for "GCA0", whose window is 96, but
  // accepted by "GCA3", which takes up to 100.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.gca3 ? "GCA3 " : "GCA0 ") << c.chain_size);
    const Bytes chain = PaddedChain(c.gca3, c.chain_size);
    Bytes area;
    gca::AppendLe32(area, 100);
    // The second word moves the chain to 32 + 8 = 40 in a "GCA3" directory; in "GCA0" it starts at
    // 16 + 4 = 20.
    if (c.gca3) gca::AppendLe32(area, 0);
    area.insert(area.end(), chain.begin(), chain.end());
    // Enough trailing bytes that only the window cuts the chain.
    area.insert(area.end(), 16, 0);
    const Bytes bytes = c.gca3 ? Gca3Archive(0x001, 1, area) : Gca0Archive(0x01, 1, area);
    const Outcome outcome = OpenWith(bytes, -1);
    EXPECT_EQ(outcome.thrown, c.thrown);
    // An exception leaves the result at its initial -1; otherwise the opening has to succeed.
    EXPECT_EQ(outcome.result, c.thrown == -1 ? 1 : -1);
  }
}

TEST(GcaDirectory, Gca3SizeOf4GiBOrMoreIsAFormatError) {
  TempDir dir;
  Bytes bytes = Gca3Archive(0, 0, {});
  // The size field is 8 bytes into the directory, which itself begins at 16. Its low 32 bits alone
  // are 64, a plausible size, so a reader that narrowed the value would accept it. The CRC flag is
  // off, so the old CRC word does not matter.
  PutU64At(bytes, 16 + 8, (std::uint64_t{1} << 32) + 64);
  const std::string path = SaveBytes(dir, "big.gca", bytes);
  // A sparse file larger than the stated size.
  ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>((std::uint64_t{1} << 32) + 4096)), 0);
  NyxArchiveReader reader;
  reader.SetPath(path);
  // The file is longer than the stated size, so the error comes from the size itself and not from
  // the end of the file.
  EXPECT_EQ(ThrownCode([&] { reader.Open(); }), 5);
}

TEST(GcaDirectory, CompressedDirectoryDecodesWithoutWorkBuffersOfItsOwn) {
  // The reading allocates buffers for the decoding and releases them after
  // it; data extraction then still needs the owner's buffers.
  gca::ArchiveOptions options = PlainOptions();
  options.compress_directory = true;
  TempDir dir;
  NyxArchiveReader reader;
  reader.SetPath(SaveBytes(dir, "a.gca", Made(RepetitiveMembers(), options)));
  // No AllocBuffers call comes before this on purpose: opening has to manage without the owner's
  // buffers.
  ASSERT_EQ(reader.Open(), 1);
  EXPECT_EQ(reader.GetEntryName(1), std::string(200, 'b'));
  char out[3] = {};
  // Even a stored member needs the owner's buffers, so the extraction throws 5. The directory
  // stays loaded, and the same call succeeds once they are allocated.
  EXPECT_EQ(ThrownCode([&] { reader.Extract(0, out); }), 5);
  ASSERT_EQ(reader.AllocBuffers(), 1);
  EXPECT_EQ(reader.Extract(0, out), 1);
  EXPECT_EQ(std::string(out, 3), "one");
}

TEST(GcaDirectory, ASecondPathReadsTheSecondArchive) {
  TempDir dir;
  NyxArchiveReader reader;
  ASSERT_EQ(reader.AllocBuffers(), 1);
  reader.SetPath(SaveBytes(dir, "one.gca", Plain()));
  ASSERT_EQ(reader.GetEntryCount(), 2u);
  // Set without closing the first archive. Both hold two entries, so the count alone would not
  // reveal a stale directory; the names and sizes checked after it do.
  reader.SetPath(SaveBytes(dir, "two.gca", Made(RepetitiveMembers(), PlainOptions())));
  EXPECT_EQ(reader.GetEntryCount(), 2u);
  EXPECT_EQ(reader.GetEntryName(0), std::string(200, 'a'));
  EXPECT_EQ(reader.GetEntrySize(1), 3u);
}

}  // namespace
