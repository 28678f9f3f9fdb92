/*
 * Checks how a named setting is looked up in a registry.conf text file that stands in for a
 * machine-wide registry. The fixture points XDG_CONFIG_HOME at a directory of its own; a test
 * writes the file there with WriteFile and fetches the value with Read, which also checks that the
 * buffer was terminated. A found value yields its length in bytes, and every failure yields -1.
 * Further tests cover where the file is looked for, files that must be refused, and small buffers
 * or null arguments.
 */
#include "platform/system_registry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/test_seams.h"
#include "tests/platform/system_fixture.h"
#include "tests/support/odd_files.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using platform::ReadMachineSetting;

// The key path without the value's name; a matching line in the file holds this path, a backslash
// and APP before its equals sign.
constexpr const char* kKey = "SOFTWARE\\b5netlab\\MarrowV.600";

class MachineSettingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process ID keeps test programs running at the same time apart; the removal below clears
    // what an aborted run with the same ID left.
    home_ = fs::path(testing::TempDir()) / ("registry_" + std::to_string(getpid()));
    fs::remove_all(home_);
    fs::create_directories(home_ / "config" / "kame");
    config_.emplace("XDG_CONFIG_HOME", (home_ / "config").c_str());
  }
  void TearDown() override {
    // Puts the variable back while the directory it names still exists.
    config_.reset();
    fs::remove_all(home_);
  }

  void WriteFile(const std::string& contents) {
    // The temporary stream closes at the end of the statement, so the contents are in the file
    // before a test reads it.
    std::ofstream(home_ / "config" / "kame" / "registry.conf", std::ios::binary) << contents;
  }

  // The value as the game reads it: into 256 bytes.
  std::string Read(int* result) {
    char buffer[256];
    // Prefilled with a non-zero byte, so that a terminator found below must have been written by
    // the call.
    std::memset(buffer, 'x', sizeof buffer);
    *result = ReadMachineSetting(kKey, "APP", buffer, sizeof buffer);
    EXPECT_NE(std::memchr(buffer, '\0', sizeof buffer), nullptr) << "not terminated";
    return std::string(buffer);
  }

  fs::path home_;
  // Optional because the guard changes the environment as soon as it is built, which has to wait
  // until SetUp knows the directory.
  std::optional<ScopedEnv> config_;
};

TEST_F(MachineSettingTest, ValueIsFoundByKeyPathAndNameAsTheFileHoldsIt) {
  // With its terminator this exactly fills the 256-byte buffer in Read; one byte more must give
  // -1, not a shortened value.
  const std::string long_value(255, 'v');
  // The result counts bytes, not characters: the Shift-JIS value is a slash and three two-byte
  // characters, 1 + 3 * 2 = 7. The row with a zero byte needs the s suffix, since a plain literal
  // would be cut off at that byte.
  const struct {
    const char* name;
    std::string file;
    int result;
    std::string value;
  } cases[] = {
      {"plain", "SOFTWARE\\b5netlab\\MarrowV.600\\APP=/opt/marrow/marrow.exe\n", 22, "/opt/marrow/marrow.exe"},
      {"among others, CRLF", "# other products\r\nSOFTWARE\\other\\APP=/no\r\nSOFTWARE\\b5netlab\\MarrowV.600\\APP=/a b\r\n",
       4, "/a b"},
      {"any case, spaces around the key", "  software\\B5NETLAB\\marrowv.600\\app =/x\n", 2, "/x"},
      {"first of two", "SOFTWARE\\b5netlab\\MarrowV.600\\APP=/one\nSOFTWARE\\b5netlab\\MarrowV.600\\APP=/two\n", 4,
       "/one"},
      {"no final line feed", "SOFTWARE\\b5netlab\\MarrowV.600\\APP=/last", 5, "/last"},
      {"empty value", "SOFTWARE\\b5netlab\\MarrowV.600\\APP=\n", 0, ""},
      {"\"=\" inside the value", "SOFTWARE\\b5netlab\\MarrowV.600\\APP=/a=b\n", 4, "/a=b"},
      {"Shift-JIS bytes kept", "SOFTWARE\\b5netlab\\MarrowV.600\\APP=" + Cp932("/ソフト") + "\n", 7, Cp932("/ソフト")},
      {"255 bytes fit", "SOFTWARE\\b5netlab\\MarrowV.600\\APP=" + long_value + "\n", 255, long_value},
      {"256 bytes do not", "SOFTWARE\\b5netlab\\MarrowV.600\\APP=" + long_value + "v\n", -1, ""},
      {"commented out", "#SOFTWARE\\b5netlab\\MarrowV.600\\APP=/x\n;SOFTWARE\\b5netlab\\MarrowV.600\\APP=/y\n", -1,
       ""},
      {"no equals sign", "SOFTWARE\\b5netlab\\MarrowV.600\\APP\n", -1, ""},
      {"other value name", "SOFTWARE\\b5netlab\\MarrowV.600\\APP2=/x\n", -1, ""},
      {"key without the name", "SOFTWARE\\b5netlab\\MarrowV.600=/x\n", -1, ""},
      {"zero byte in the value", "SOFTWARE\\b5netlab\\MarrowV.600\\APP=/a\0b\n"s, -1, ""},
      {"empty file", "", -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(c.file);
    int result = 0;
    const std::string value = Read(&result);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(value, c.value);
  }
}

TEST_F(MachineSettingTest, NoFileOrNoConfigurationDirectoryMeansNoValue) {
  int result = 0;
  // The directory exists here but holds no file; further down, both variables that could lead to a
  // directory are unset.
  EXPECT_EQ(Read(&result), "");
  EXPECT_EQ(result, -1);
  const ScopedEnv no_config("XDG_CONFIG_HOME", nullptr);
  const ScopedEnv no_home("HOME", nullptr);
  EXPECT_EQ(Read(&result), "");
  EXPECT_EQ(result, -1);
}

TEST_F(MachineSettingTest, HomeConfigurationIsTheDefault) {
  fs::create_directories(home_ / ".config" / "kame");
  std::ofstream(home_ / ".config" / "kame" / "registry.conf") << "SOFTWARE\\b5netlab\\MarrowV.600\\APP=/home\n";
  // A relative path in XDG_CONFIG_HOME is passed over in favour of .config under HOME.
  const ScopedEnv relative_config("XDG_CONFIG_HOME", "config");
  const ScopedEnv home("HOME", home_.c_str());
  int result = 0;
  EXPECT_EQ(Read(&result), "/home");
  EXPECT_EQ(result, 5);
}

TEST_F(MachineSettingTest, OversizedFileIsIgnored) {
  // A valid line comes first, so -1 shows that the file is refused as a whole and not read up to
  // some limit.
  WriteFile("SOFTWARE\\b5netlab\\MarrowV.600\\APP=/x\n" + std::string(70000, '#'));
  int result = 0;
  EXPECT_EQ(Read(&result), "");
  EXPECT_EQ(result, -1);
}

TEST_F(MachineSettingTest, FileThatIsNoRegularFileMeansNoValue) {
  const std::string path = (home_ / "config" / "kame" / "registry.conf").string();
  for (const OddFileCase& odd : kOddFiles) {
    SCOPED_TRACE(odd.name);
    // Clears the path of the previous case's file so that the next one can be planted there.
    fs::remove_all(path);
    ASSERT_TRUE(PlantOddFile(path, odd.kind));
    platform::test::StartLogCapture();
    int result = 0;
    {
      // The inner block ends the guard right after the read, the one step that could block on an
      // odd file.
      HangGuard guard(std::string("ReadMachineSetting of ") + odd.name);
      EXPECT_EQ(Read(&result), "");
    }
    EXPECT_EQ(result, -1);
    std::vector<std::string> expected;
    // A dangling link looks like a missing file and is not logged; the other kinds must log
    // exactly this line.
    if (odd.kind != OddFile::kDanglingLink) expected.push_back("'" + path + "' is not a regular file");
    EXPECT_EQ(platform::test::TakeCapturedLog(), expected);
    platform::test::StopLogCapture();
  }
}

TEST_F(MachineSettingTest, SmallBuffersAndNullArgumentsAreSafe) {
  WriteFile("SOFTWARE\\b5netlab\\MarrowV.600\\APP=/abc\n");
  // "/abc" and its terminator need five bytes, so size 5 succeeds with 4, while size 4 gives -1
  // and leaves an empty string.
  char buffer[5] = {'x', 'x', 'x', 'x', 'x'};
  EXPECT_EQ(ReadMachineSetting(kKey, "APP", buffer, 5), 4);
  EXPECT_STREQ(buffer, "/abc");
  EXPECT_EQ(ReadMachineSetting(kKey, "APP", buffer, 4), -1);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(ReadMachineSetting(kKey, "APP", buffer, 0), -1);
  EXPECT_EQ(ReadMachineSetting(kKey, "APP", nullptr, 5), -1);
  EXPECT_EQ(ReadMachineSetting(nullptr, "APP", buffer, 5), -1);
  EXPECT_EQ(ReadMachineSetting(kKey, nullptr, buffer, 5), -1);
}

}  // namespace
