// The archive front end over the real framework, with an archive made by the
// project's writer behind a marker block.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "media/garc.h"
#include "platform/test_seams.h"
#include "tools/gca/archive_writer.h"
#include "tools/gca/marker_block.h"
#include "tests/support/odd_files.h"
#include "tools/gca/save_file.h"

namespace {

TEST(GArcFramework, LoadsMembersOfAWriterMadeArchiveByTheirGameNames) {
  const std::string big(3 << 20, 'q');  // several blocks
  gca::ArchiveOptions options;
  options.compress_directory = true;
  options.encipher_data = true;
  const auto archive = gca::WriteArchive(
      {gca::NamedMember("data\\wav\\select_01.wav", "RIFF-click"), gca::NamedMember("data\\ADV\\st01_text.txt", "script"),
       gca::NamedMember("data\\battle_cont\\bg.bmp", big)},
      options);
  // The prefix that member names lose comes from the path ("data.lib" gives
  // "data\"), so the archive is opened by that name in its own directory.
  ASSERT_EQ(chdir(::testing::TempDir().c_str()), 0);
  const std::string path = "data.lib";
  const std::string prefix = "something before the archive";
  gca::SaveFile(path, gca::EmbedArchive(std::vector<std::uint8_t>(prefix.begin(), prefix.end()), archive.bytes));

  InitGArc();
  const int slot = OpenGArc(path.c_str());
  ASSERT_GE(slot, 0);
  struct Case {
    const char* name;
    std::string expected;
  } cases[] = {{"wav/select_01.wav", "RIFF-click"}, {"adv/st01_text.txt", "script"}, {"Battle_Cont/BG.bmp", big}};
  for (const Case& c : cases) {
    int size = -1;
    char* data = static_cast<char*>(LoadGArc(slot, c.name, &size));
    ASSERT_NE(data, nullptr) << c.name;
    EXPECT_EQ(std::string(data, static_cast<std::size_t>(size)), c.expected) << c.name;
    EXPECT_EQ(data[size], 0);
    std::free(data);
  }
  EXPECT_EQ(CloseGArc(slot), 0);
  EXPECT_EQ(OpenGArc((::testing::TempDir() + "missing.lib").c_str()), -1);
}

// Whatever stands under the archive's name instead of a file is no archive,
// as a missing file is none: the open fails at once.
TEST(GArcFramework, ArchiveThatIsNoRegularFileDoesNotOpen) {
  InitGArc();
  for (const OddFileCase& odd : kOddFiles) {
    SCOPED_TRACE(odd.name);
    const std::string path = ::testing::TempDir() + "odd_data.lib";
    std::remove(path.c_str());
    ASSERT_TRUE(PlantOddFile(path, odd.kind));
    {
      HangGuard guard(std::string("OpenGArc of ") + odd.name);
      EXPECT_EQ(OpenGArc(path.c_str()), -1);
    }
    std::remove(path.c_str());
  }
}

}  // namespace
