// The check for the other product: the machine setting that names its file,
// and what that file must be.
#include "game/scenes/other_product.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game_data_fixture.h"

namespace {

class OtherProductTest : public TempGameDataTest {
 protected:
  void SetSetting(const std::string& value) {
    std::ofstream(Directory() + "/config/kame/registry.conf") << "SOFTWARE\\b5netlab\\MarrowV.600\\APP=" << value << "\n";
  }
  std::string MakeFile(const std::string& name, const std::string& contents) {
    const std::string path = Directory() + "/" + name;
    std::ofstream(path) << contents;
    return path;
  }
};

TEST_F(OtherProductTest, NoSettingMeansNoProduct) {
  EXPECT_EQ(CheckOtherProduct(), 0);
  std::ofstream(Directory() + "/config/kame/registry.conf") << "SOFTWARE\\b5netlab\\MarrowV.600\\OTHER=/bin/sh\n";
  EXPECT_EQ(CheckOtherProduct(), 0);
}

TEST_F(OtherProductTest, OnlyAnExistingNonEmptyRegularFileCounts) {
  const std::string full = MakeFile("marrow.exe", "MZ");
  const std::string empty = MakeFile("empty.exe", "");
  std::filesystem::create_directory(Directory() + "/folder");
  const struct {
    const char* name;
    std::string value;
    int found;
  } cases[] = {
      {"a missing file", Directory() + "/none.exe", 0},
      {"an empty file", empty, 0},
      {"a directory", Directory() + "/folder", 0},
      {"an empty value", "", 0},
      {"a non-empty file", full, 1},
  };
  for (const auto& c : cases) {
    SetSetting(c.value);
    EXPECT_EQ(CheckOtherProduct(), c.found) << c.name;
  }
}

// The path of the file marrow.exe in the test's directory spelt with
// exactly length bytes ("/." steps, and one "//" where needed).
std::string PathOfLength(const std::string& directory, std::size_t length) {
  const std::string name = "/marrow.exe";
  std::string path = directory;
  while (path.size() + name.size() + 2 <= length) path += "/.";
  if (path.size() + name.size() < length) path += "/";
  return path + name;
}

// A value of more than the 255 bytes read is refused, even when it names the
// file; one of 255 bytes is read.
TEST_F(OtherProductTest, AValueTooLongToReadIsRefused) {
  MakeFile("marrow.exe", "MZ");
  for (std::size_t length : {255, 256, 300}) {
    const std::string value = PathOfLength(Directory(), length);
    ASSERT_EQ(value.size(), length);
    struct stat status;
    ASSERT_EQ(stat(value.c_str(), &status), 0);
    SetSetting(value);
    EXPECT_EQ(CheckOtherProduct(), length <= 255 ? 1 : 0) << length;
  }
}

}  // namespace
