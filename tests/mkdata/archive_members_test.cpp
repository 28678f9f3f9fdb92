// "data.lib" holds exactly the listed members, under their stored names,
// behind its marker block, and every member extracts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/archive/nyx_archive.h"
#include "game_data_fixture.h"
#include "tools/mkdata/member_list.h"

namespace {

TEST(ArchiveMembers, HoldsExactlyTheListedMembers) {
  std::set<std::string> listed;
  // The set holds stored spellings, so "wav/select_01.wav" goes in as "data\wav\select_01.wav" and
  // can be compared with what the archive returns.
  for (const mkdata::ImageMember& m : mkdata::ImageMembers()) listed.insert(mkdata::StoredName(m.name));
  for (const std::string& name : mkdata::SoundMembers()) listed.insert(mkdata::StoredName(name));
  for (const std::string& name : mkdata::ScriptMembers()) listed.insert(mkdata::StoredName(name));

  const std::string path = (mkdata_test::GameDir() / "data.lib").string();
  const std::uint32_t offset = FindArchiveOffset(path);
  // The marker block stands first in the file, so the archive itself must begin past byte 0.
  ASSERT_GT(offset, 0u);
  NyxArchive archive;
  ASSERT_EQ(archive.Init(), 1);
  archive.SetPath(path);
  archive.SetBaseOffset(offset);
  std::set<std::string> stored;
  const int count = static_cast<int>(archive.GetCount());
  for (int i = 0; i < count; ++i) {
    const std::string name = archive.GetName(i);
    EXPECT_EQ(name.rfind("data\\", 0), 0u) << name;
    stored.insert(name);
    // Extract writes into the caller's buffer, which therefore takes its size from the archive's
    // own entry.
    std::vector<std::uint8_t> data(archive.GetSize(i));
    EXPECT_EQ(archive.Extract(i, data.data(), data.size()), 1) << name;
  }
  archive.Destroy();
  // Comparing whole sets catches both a listed member that is absent and a stored one that nobody
  // listed.
  EXPECT_EQ(stored, listed);
}

}  // namespace
