// The game directory as a whole: a second build gives the same files, byte
// for byte, and the link page is a page.
#include <gtest/gtest.h>

#include <map>

#include "game_data_fixture.h"
#include "tools/mkdata/game_directory.h"

namespace {

std::map<std::string, mkdata_test::Bytes> Files(const std::filesystem::path& root) {
  std::map<std::string, mkdata_test::Bytes> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) {
      files[std::filesystem::relative(entry.path(), root).string()] = mkdata_test::ReadFile(entry.path());
    }
  }
  return files;
}

TEST(GameDirectory, ASecondBuildGivesTheSameBytes) {
  // Beside the first, so that build trees testing at the same time keep apart.
  const std::filesystem::path again = mkdata_test::GameDir().string() + "_again";
  std::filesystem::remove_all(again);
  mkdata::BuildGameDirectory(again);
  const auto first = Files(mkdata_test::GameDir());
  const auto second = Files(again);
  // "data.lib", eleven songs, six movies and the link page.
  ASSERT_EQ(first.size(), 19u);
  ASSERT_EQ(first.count("data.lib"), 1u);
  EXPECT_EQ(first.size(), second.size());
  for (const auto& [path, bytes] : first) {
    const auto it = second.find(path);
    ASSERT_NE(it, second.end()) << path << " is missing from the second build";
    EXPECT_TRUE(it->second == bytes) << path << " differs";
  }
  std::filesystem::remove_all(again);
}

TEST(GameDirectory, LinkPageIsAnHtmlPage) {
  const mkdata_test::Bytes page = mkdata_test::ReadFile(mkdata_test::GameDir() / mkdata::kLinkPage);
  const std::string text(page.begin(), page.end());
  EXPECT_NE(text.find("<html"), std::string::npos);
  EXPECT_NE(text.find("</html>"), std::string::npos);
}

}  // namespace
