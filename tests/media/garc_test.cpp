/*
 * Exercises the archive front end against a scripted fake, so member names, sizes and failures are
 * chosen per test. A test fills FakeScript(), opens a path to get a slot and loads members from it
 * by name. Slots outlive a single call, so the fixture closes them after each test, before it
 * takes the fake away. Messages go to a captured log, which some tests empty just before the step
 * whose lines they count.
 */
#include "media/garc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <string>
#include <vector>

#include "fake_archive.h"
#include "platform/test_seams.h"

namespace {

class GArcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFakeArchive();
    InitGArc();
    platform::test::StartLogCapture();
  }
  void TearDown() override {
    CloseGArc(-1);
    RemoveFakeArchive();
    platform::test::StopLogCapture();
  }
  // A null result becomes "<null>", which keeps a missing member apart from an empty one, whose
  // text is "". The caller of LoadGArc owns the buffer, so it is freed here once copied. Text is
  // compared up to its first 0 byte only.
  static std::string Load(int slot, const char* name, int* size = nullptr) {
    char* data = static_cast<char*>(LoadGArc(slot, name, size));
    if (data == nullptr) return "<null>";
    std::string text(data);  // relies on the terminating 0 byte
    std::free(data);
    return text;
  }
};

// The archive path data.lib gives the prefix data\, taken off only when it matches exactly:
// data\wav\select_01.wav is found as wav/select_01.wav, while Data\Title\BG.bmp keeps its first
// directory. The requested name is lowered too, but its separators are used as they come.
TEST_F(GArcTest, IndexesMembersByNormalisedName) {
  FakeScript().members = {
      {"data\\wav\\select_01.wav", "click"},
      {"Data\\Title\\BG.bmp", "capital top directory"},
      {"MENU\\Start.BMP", "no prefix"},
      {"data\\adv\\st01_text.txt", "script"},
  };
  const int slot = OpenGArc("data.lib");
  ASSERT_EQ(slot, 0);
  struct Case {
    const char* name;
    const char* expected;
  } cases[] = {
      {"wav/select_01.wav", "click"},
      {"WAV/Select_01.WAV", "click"},
      {"data/title/bg.bmp", "capital top directory"},  // prefix compared before lowering
      {"title/bg.bmp", "<null>"},
      {"menu/start.bmp", "no prefix"},
      {"Menu/START.bmp", "no prefix"},
      {"menu\\start.bmp", "<null>"},  // backslashes in the key are not converted
      {"adv/st01_text.txt", "script"},
      {"data/wav/select_01.wav", "<null>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Load(slot, c.name), c.expected) << c.name;
}

TEST_F(GArcTest, LogsNamesThatAreNotFound) {
  FakeScript().members = {{"data\\a.bmp", "a"}};
  const int slot = OpenGArc("data.lib");
  // Drops whatever the open logged, so the single line counted below belongs to the failed load.
  platform::test::TakeCapturedLog();
  EXPECT_EQ(Load(slot, "Missing/NAME.bmp"), "<null>");
  const auto lines = platform::test::TakeCapturedLog();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "GArc: can't load 'missing/name.bmp'");
}

TEST_F(GArcTest, SortsInUnsignedByteOrder) {
  // "/" (0x2F) < "_" (0x5F) < "a" (0x61) < Shift-JIS lead bytes (0x81 and
  // above, up to 0xFC), and a name that starts another sorts first.
  const char* const sorted[] = {"x", "x/.bmp", "x_.bmp", "xa.bmp", "x\x81\x40.bmp", "x\x82\xa0.bmp", "x\x9f\x40.bmp",
                                "x\xe0\x40.bmp", "x\xfc\x40.bmp"};
  std::vector<GArcEntry> entries;
  for (const char* name : sorted) entries.push_back(GArcEntry{0, const_cast<char*>(name), 0});
  std::vector<GArcEntry*> index;
  // Pointers are taken only after entries is complete, since growth of the vector could move the
  // elements they point to.
  for (std::size_t i = entries.size(); i-- > 0;) index.push_back(&entries[i]);  // reversed
  std::swap(index[1], index[5]);
  std::qsort(index.data(), index.size(), sizeof(GArcEntry*), CompareGArcEntry);
  for (std::size_t i = 0; i < index.size(); ++i) EXPECT_STREQ(index[i]->name, sorted[i]) << i;
  // And every one of them is found through the index the front end sorts.
  FakeScript().members.clear();
  // Each member's data is its own name, so a load that hit a neighbour in the index would show.
  for (std::size_t i = entries.size(); i-- > 0;) FakeScript().members.push_back({sorted[i], sorted[i]});
  const int slot = OpenGArc("data.lib");
  ASSERT_GE(slot, 0);
  for (const char* name : sorted) EXPECT_EQ(Load(slot, name), name);
}

TEST_F(GArcTest, ShiftJisTrailBytesAreNotCaseFoldedOrConverted) {
  // 0x95 0x5C is a kanji whose second byte is a backslash; 0x83 0x41 one whose
  // second byte is "A".
  FakeScript().members = {{"data\\\x95\x5c\\\x83\x41.bmp", "kanji"}};
  // Only the separator after the kanji turns into a slash; the equal byte inside it stays.
  const int slot = OpenGArc("data.lib");
  EXPECT_EQ(Load(slot, "\x95\x5c/\x83\x41.bmp"), "kanji");
}

TEST_F(GArcTest, ReopeningTheSamePathCountsAReference) {
  FakeScript().members = {{"data\\a.bmp", "a"}};
  const int slot = OpenGArc("data.lib");
  const int queries = FakeScript().queries;
  // The path matches without regard to case. Two opens need two closes: the first leaves the index
  // usable, the second frees it, and a third finds nothing to close.
  EXPECT_EQ(OpenGArc("DATA.LIB"), slot);
  EXPECT_EQ(FakeScript().queries, queries);  // nothing read again
  EXPECT_EQ(CloseGArc(slot), 0);
  EXPECT_EQ(Load(slot, "a.bmp"), "a");  // one reference left
  EXPECT_EQ(CloseGArc(slot), 0);
  EXPECT_EQ(Load(slot, "a.bmp"), "<null>");
  EXPECT_EQ(CloseGArc(slot), -1);
  EXPECT_EQ(FakeScript().facadesLive, 0);
}

TEST_F(GArcTest, SeventeenthArchiveIsRefused) {
  for (int i = 0; i < kGArcSlotCount; ++i) ASSERT_EQ(OpenGArc(("a" + std::to_string(i) + ".lib").c_str()), i);
  platform::test::TakeCapturedLog();
  // The slots are all taken by different paths, so a new path has nowhere to go; unlike the failed
  // opens in the next test, this is logged.
  EXPECT_EQ(OpenGArc("other.lib"), -1);
  const auto lines = platform::test::TakeCapturedLog();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "GArc: can't open 'other.lib'");
  EXPECT_EQ(OpenGArc("A3.LIB"), 3);  // an open path is still found
}

TEST_F(GArcTest, FailedOpensLeaveTheSlotFreeWithoutAMessage) {
  FakeScript().initFails = true;
  EXPECT_EQ(OpenGArc("data.lib"), -1);
  FakeScript().initFails = false;
  // An offset of 0 fails the open as well, even when initialisation succeeds. Getting slot 0 from
  // the last open shows that neither failure held on to it.
  FakeScript().offset = 0;
  EXPECT_EQ(OpenGArc("data.lib"), -1);
  EXPECT_TRUE(platform::test::TakeCapturedLog().empty());
  EXPECT_EQ(FakeScript().facadesLive, 0);
  FakeScript().offset = 16;
  EXPECT_EQ(OpenGArc("data.lib"), 0);
}

TEST_F(GArcTest, ZeroLengthMemberAndTerminator) {
  FakeScript().members = {{"data\\empty.txt", ""}, {"data\\text.txt", "abc"}};
  const int slot = OpenGArc("data.lib");
  int size = -5;
  char* empty = static_cast<char*>(LoadGArc(slot, "empty.txt", &size));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(empty[0], 0);
  std::free(empty);
  char* text = static_cast<char*>(LoadGArc(slot, "text.txt", &size));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(size, 3);
  EXPECT_EQ(text[3], 0);
  std::free(text);
}

TEST_F(GArcTest, HugeAndFailingMembersGiveNullButStoreTheSize) {
  // The third field is the size the member claims: 0xFFFFFFFD reads as -3 in an int, and the other
  // is one byte past 64 MiB. Both loads give null, yet the first size still reaches the caller.
  FakeScript().members = {{"data\\huge.bin", "x", 0xFFFFFFFDull}, {"data\\big.bin", "x", (64ull << 20) + 1},
                          {"data\\ok.bin", "ok"}};
  const int slot = OpenGArc("data.lib");
  platform::test::TakeCapturedLog();
  int size = 0;
  EXPECT_EQ(LoadGArc(slot, "huge.bin", &size), nullptr);
  EXPECT_EQ(static_cast<unsigned>(size), 0xFFFFFFFDu);
  EXPECT_EQ(LoadGArc(slot, "big.bin", &size), nullptr);
  FakeScript().extractFails = true;
  EXPECT_EQ(LoadGArc(slot, "ok.bin", &size), nullptr);
  EXPECT_EQ(size, 2);
  EXPECT_TRUE(platform::test::TakeCapturedLog().empty());
}

TEST_F(GArcTest, SlotsOutOfRangeOrClosedGiveNullSilently) {
  // Slot 3 is in range but not open; the others lie outside the table.
  for (int slot : {-1, 16, 3, 1000}) EXPECT_EQ(LoadGArc(slot, "a.bmp", nullptr), nullptr);
  EXPECT_TRUE(platform::test::TakeCapturedLog().empty());
  EXPECT_EQ(CloseGArc(16), -1);
}

TEST_F(GArcTest, EmptyDirectoryOpensWithAnEmptyIndex) {
  const int slot = OpenGArc("data.lib");
  ASSERT_EQ(slot, 0);
  EXPECT_EQ(Load(slot, "a.bmp"), "<null>");
}

TEST_F(GArcTest, PrefixComparisonStopsAtAShortName) {
  // The prefix of this path is 49 bytes long; each name that is shorter sits
  // at the end of a heap allocation of its own (too long for a string's
  // inline buffer), so that reading a prefix's length of it overruns.
  const std::string path = "a_rather_long_directory_name/for_the_prefix/data.lib";
  const std::string prefix = "a_rather_long_directory_name/for_the_prefix/data\\";
  // Neither of these names holds the whole prefix: 23 bytes end inside it, and 48 bytes lack just
  // the final backslash, so both stay whole in the index.
  FakeScript().members = {{prefix.substr(0, 23), "short"}, {prefix.substr(0, 48), "no backslash"},
                          {prefix + "inside.bmp", "inside"}, {"dat", "shorter still"}};
  const int slot = OpenGArc(path.c_str());
  ASSERT_GE(slot, 0);
  EXPECT_EQ(Load(slot, prefix.substr(0, 23).c_str()), "short");
  EXPECT_EQ(Load(slot, prefix.substr(0, 48).c_str()), "no backslash");
  EXPECT_EQ(Load(slot, "inside.bmp"), "inside");
  EXPECT_EQ(Load(slot, "dat"), "shorter still");
}

}  // namespace
