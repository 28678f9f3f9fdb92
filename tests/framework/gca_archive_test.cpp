// Archives of every layout made by the writer list and extract byte for
// byte, through the facade where the system reaches them, and through a
// reader whose owner answers its questions where the facade must refuse.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/archive/archive_notify.h"
#include "framework/archive/archive_reader.h"
#include "framework/archive/nyx_archive.h"
#include "tests/framework/gca_fixture.h"
#include "tools/gca/archive_writer.h"
#include "tools/gca/marker_block.h"
#include "tools/gca/sample_data.h"

namespace {

// The members cover distinct edge cases: short text, data of several sizes, a name with a
// backslash as second byte, no data at all, and a name of 300 bytes, too long for a one-byte
// length. The first member must stay non-empty, since the solid index is expected at its
// extraction.
std::vector<gca::ArchiveMember> SampleMembers() {
  std::vector<gca::ArchiveMember> members;
  auto add = [&](std::string name, Bytes data) { members.push_back(gca::NamedMember(std::move(name), std::move(data))); };
  add("adv\\st01_text.txt", ToBytes("@name tank\r\nShells fly over the crater.\r\n"));
  add("battle_cont\\bg.bmp", gca::SampleMixed(70000, 1));
  add("wav\\select_01.wav", gca::SampleMixed(3000, 2));
  // Shift-JIS "表" ends in the byte of a backslash.
  add("data\\\x95\x5C.txt", ToBytes("\x95\x5C\x8E\xA6"));
  add("empty.dat", {});
  // Over 1 MiB: more than one block.
  add("big\\mixed.bin", gca::SampleMixed(1100000, 3));
  add(std::string(300, 'n'), ToBytes("long name"));
  return members;
}

// One archive to write, given as writer options, together with the notices its reading raises.
// Both tests over the table derive their expectations from questions.
struct LayoutCase {
  const char* what;
  gca::Layout layout;
  bool outer_header;
  bool solid;
  bool compress_directory;
  bool encipher_directory;
  bool compress_data;
  bool encipher_data;
  // Notices a reader without a hook stops at: the facade then refuses.
  std::vector<std::uint32_t> questions;
};

// The rows named GCA1 use the Gca0 layout with solid set. An enciphered directory raises
// PasswordNeeded and a solid archive SolidArchive, while enciphered data alone raises no question.
const LayoutCase kLayouts[] = {
    {"GCA0, stored", gca::Layout::Gca0, false, false, false, false, false, false, {}},
    {"GCA0, compressed", gca::Layout::Gca0, false, false, false, false, true, false, {}},
    {"GCA0 behind GCAX, compressed directory and enciphered data", gca::Layout::Gca0, true, false, true, false, true,
     true, {}},
    {"GCA0, compressed directory, stored enciphered data", gca::Layout::Gca0, false, false, true, false, false, true,
     {}},
    {"GCA0, enciphered directory", gca::Layout::Gca0, false, false, false, true, true, false,
     {NyxArchiveNotify::PasswordNeeded}},
    {"GCA1, compressed", gca::Layout::Gca0, false, true, false, false, true, false, {NyxArchiveNotify::SolidArchive}},
    {"GCA1 behind GCAX, stored and enciphered", gca::Layout::Gca0, true, true, true, false, false, true,
     {NyxArchiveNotify::SolidArchive}},
    {"GCA3, stored", gca::Layout::Gca3, true, false, false, false, false, false, {}},
    {"GCA3, compressed directory and enciphered data", gca::Layout::Gca3, true, false, true, false, true, true, {}},
    {"GCA3, enciphered compressed directory", gca::Layout::Gca3, true, false, true, true, true, false,
     {NyxArchiveNotify::PasswordNeeded}},
    {"GCA3, solid, enciphered", gca::Layout::Gca3, true, true, false, false, true, true,
     {NyxArchiveNotify::SolidArchive}},
};

// Options that the case does not name keep the writer's defaults.
gca::ArchiveOptions OptionsOf(const LayoutCase& c) {
  gca::ArchiveOptions options;
  options.layout = c.layout;
  options.outer_header = c.outer_header;
  options.solid = c.solid;
  options.compress_directory = c.compress_directory;
  options.encipher_directory = c.encipher_directory;
  options.compress_data = c.compress_data;
  options.encipher_data = c.encipher_data;
  return options;
}

// Each layout's archive of the sample members, made once for both tests.
const Bytes& ArchiveOf(const LayoutCase& c) {
  // Keyed by the address of the case, so callers must pass elements of kLayouts and not copies.
  // The returned reference stays good when later archives are added, because a std::map does not
  // move its elements.
  static std::map<const LayoutCase*, Bytes> made;
  auto found = made.find(&c);
  if (found == made.end()) found = made.emplace(&c, gca::WriteArchive(SampleMembers(), OptionsOf(c)).bytes).first;
  return found->second;
}

// Tells whether a notice is expected for this layout; an empty list answers false for every code.
bool Asks(const LayoutCase& c, std::uint32_t code) {
  for (std::uint32_t question : c.questions) {
    if (question == code) return true;
  }
  return false;
}

TEST(GcaArchive, EveryLayoutListsAndExtractsThroughAnAnsweringReader) {
  const std::vector<gca::ArchiveMember> members = SampleMembers();
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = SaveBytes(dir, "a.gca", ArchiveOf(c));
    NyxArchiveReader reader;
    // The log is attached before the path is set, so the notices of the first directory reading
    // are caught as well.
    ReaderLog log(reader);
    ASSERT_EQ(reader.AllocBuffers(), 1);
    reader.SetPath(path);
    // The directory is read at this first query, not by SetPath. That is why the notices are
    // compared right after it.
    ASSERT_EQ(reader.GetEntryCount(), members.size());
    EXPECT_EQ(log.Codes(), Asks(c, NyxArchiveNotify::PasswordNeeded)
                               ? std::vector<std::uint32_t>{NyxArchiveNotify::PasswordNeeded}
                               : std::vector<std::uint32_t>{});
    for (std::size_t i = 0; i < members.size(); ++i) {
      SCOPED_TRACE(members[i].name);
      const int index = static_cast<int>(i);
      EXPECT_EQ(reader.GetEntryName(index), members[i].name);
      ASSERT_EQ(reader.GetEntrySize(index), members[i].data.size());
      Bytes out(members[i].data.size());
      // Cleared for each member, so that the list compared below belongs to one extraction.
      log.Clear();
      ASSERT_EQ(reader.Extract(index, out.data()), 1);
      EXPECT_EQ(out, members[i].data);
      // An extraction gives both notices even for the empty member, which has no bytes to deliver.
      std::vector<std::uint32_t> expected = {NyxArchiveNotify::ExtractBegin, NyxArchiveNotify::ExtractEnd};
      // The solid index is built at the first extraction that needs data.
      if (Asks(c, NyxArchiveNotify::SolidArchive) && i == 0) {
        // The notice falls between the other two: begin, solid, end. Later members expect just
        // begin and end, since the index is kept once it is built.
        expected.insert(expected.begin() + 1, NyxArchiveNotify::SolidArchive);
      }
      EXPECT_EQ(log.Codes(), expected);
    }
  }
}

TEST(GcaArchive, FacadeReadsWhatNeedsNoAnswerAndRefusesTheRest) {
  const std::vector<gca::ArchiveMember> members = SampleMembers();
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = SaveBytes(dir, "a.gca", ArchiveOf(c));
    NyxArchive archive;
    ASSERT_EQ(archive.Init(), 1);
    archive.SetPath(path);
    // The refusal already happens while the directory is read, so there are no entries, and name
    // and size queries answer as for an index out of range.
    if (Asks(c, NyxArchiveNotify::PasswordNeeded)) {
      EXPECT_EQ(archive.GetCount(), 0u);
      EXPECT_EQ(archive.GetName(0), "");
      EXPECT_EQ(archive.GetSize(0), 0u);
      continue;
    }
    // A solid archive still lists everything here; the question it raises comes only at
    // extraction.
    ASSERT_EQ(archive.GetCount(), members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
      SCOPED_TRACE(members[i].name);
      const int index = static_cast<int>(i);
      EXPECT_EQ(archive.GetName(index), members[i].name);
      ASSERT_EQ(archive.GetSize(index), members[i].data.size());
      Bytes out(members[i].data.size());
      // An empty member needs no index, so even a solid archive gives it.
      const int expected = Asks(c, NyxArchiveNotify::SolidArchive) && !members[i].data.empty() ? 0 : 1;
      EXPECT_EQ(archive.Extract(index, out.data()), expected);
      // The overload that takes the buffer's size must agree with the one above. On a solid
      // archive this is also a second attempt, and it is refused like the first.
      EXPECT_EQ(archive.Extract(index, out.data(), out.size()), expected);
      // After a refusal the content of the buffer is not specified, so it is compared only on
      // success.
      if (expected == 1) {
        EXPECT_EQ(out, members[i].data);
      }
    }
  }
}

// The archive does not start at the beginning of its file: the search finds where it starts and
// the facade then reads relative to that offset, with and without the outer header.
TEST(GcaArchive, ArchiveBehindAMarkerBlockInALargerFile) {
  const std::vector<gca::ArchiveMember> members = SampleMembers();
  for (const bool outer : {false, true}) {
    SCOPED_TRACE(outer ? "with outer header" : "without outer header");
    gca::ArchiveOptions options;
    options.outer_header = outer;
    const Bytes prefix = gca::SampleMixed(5000, 9);
    TempDir dir;
    const std::string path =
        SaveBytes(dir, "data.lib", gca::EmbedArchive(prefix, gca::WriteArchive(members, options).bytes));
    const std::uint32_t base = FindArchiveOffset(path);
    // The archive starts 12 bytes after the prefix, behind the marker block: 5000 + 12 = 5012.
    ASSERT_EQ(base, prefix.size() + 12);
    NyxArchive archive;
    ASSERT_EQ(archive.Init(), 1);
    archive.SetPath(path);
    // Has to be set before GetCount, which reads the directory.
    archive.SetBaseOffset(base);
    ASSERT_EQ(archive.GetCount(), members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
      Bytes out(members[i].data.size());
      ASSERT_EQ(archive.Extract(static_cast<int>(i), out.data(), out.size()), 1);
      EXPECT_EQ(out, members[i].data) << members[i].name;
    }
  }
}

}  // namespace
