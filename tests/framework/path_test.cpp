/*
 * Checks path handling for names with backslashes, drive letters and UNC prefixes, which have to
 * reach files on a system that uses forward slashes. MakeFullPath completes a name from the base
 * directory, JoinPath adds the separator, ToSystemPath turns separators into slashes, and
 * FileExists looks names up, wildcards included. Names are bytes in a double-byte encoding whose
 * second byte may be 0x5C, the code of the backslash, so testing single bytes is not enough to
 * find a separator.
 */
#include "framework/util/path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/framework/temp_dir_fixture.h"

namespace {

// The base directory is process-wide: every test leaves it empty.
class Path : public testing::Test {
 protected:
  // A base left set would change how the next test's relative names resolve; with an empty base
  // they stay as given.
  void TearDown() override { SetBaseDirectory(""); }
};

// A backslash goes between the parts unless the directory is empty, ends in a colon or already
// ends in a separator. The bytes 95 5C are one character, so a directory ending in them still
// needs a separator; in 95 5C 5C the last byte is a real one and none is added.
TEST_F(Path, JoinPathTable) {
  struct Case {
    const char* name;
    std::string directory;
    std::string file;
    std::string expected;
  };
  const Case cases[] = {
      {"empty directory", "", "a", "a"},
      {"drive only", "C:", "a", "C:a"},
      {"trailing backslash", "C:\\game\\", "a", "C:\\game\\a"},
      {"plain directory", "C:\\game", "a", "C:\\game\\a"},
      {"relative directory", "data", "x.bmp", "data\\x.bmp"},
      {"ends in a double-byte character with 0x5C", "C:\\\x95\x5C", "a", "C:\\\x95\x5C\\a"},
      {"ends in a backslash after a double-byte character", "\x95\x5C\\", "a", "\x95\x5C\\a"},
      {"a slash is no separator", "data/", "a", "data/\\a"},
      {"empty name", "C:\\game", "", "C:\\game\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(JoinPath(c.directory, c.file), c.expected);
  }
}

// A UNC name or a name with a colon stays as it is. A single leading backslash takes the drive of
// the base, C: here, and drops its directories; if the base has no drive, the name is left alone.
// Other names are joined to the base, even an empty one, which gives the base with a separator
// after it.
TEST_F(Path, MakeFullPathTable) {
  struct Case {
    const char* name;
    std::string base;
    std::string path;
    std::string expected;
  };
  const Case cases[] = {
      {"UNC name", "C:\\game", "\\\\server\\share\\x", "\\\\server\\share\\x"},
      {"drive letter", "C:\\game", "D:\\x.bmp", "D:\\x.bmp"},
      {"colon anywhere", "C:\\game", "data\\a:b", "data\\a:b"},
      {"rooted on the drive", "C:\\game", "\\data\\x.bmp", "C:\\data\\x.bmp"},
      {"relative", "C:\\game", "data\\x.bmp", "C:\\game\\data\\x.bmp"},
      {"base with a trailing backslash", "C:\\game\\", "x.bmp", "C:\\game\\x.bmp"},
      {"rooted, base without a drive", "\\\\server\\share", "\\x.bmp", "\\x.bmp"},
      {"empty path", "C:\\game", "", "C:\\game\\"},
      {"empty base: relative", "", "data\\x.bmp", "data\\x.bmp"},
      {"empty base: rooted", "", "\\data\\x.bmp", "\\data\\x.bmp"},
      {"empty base: UNC", "", "\\\\s\\x", "\\\\s\\x"},
      {"empty base: drive", "", "C:x", "C:x"},
      {"empty base: empty path", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetBaseDirectory(c.base);
    EXPECT_EQ(MakeFullPath(c.path), c.expected);
  }
}

// A lead byte takes the next byte with it: 81 5C passes unchanged, while in B1 5C the first byte
// is a character of its own and the 5C becomes a slash. A lead byte at the very end has no second
// byte to take and is copied alone.
TEST_F(Path, ToSystemPathTable) {
  struct Case {
    std::string path;
    std::string expected;
  };
  const Case cases[] = {
      {"data\\wav\\a.wav", "data/wav/a.wav"},
      {"\\\\server\\x", "//server/x"},
      {"\x95\x5C\\\x95\x5C", "\x95\x5C/\x95\x5C"},      // second bytes 0x5C stay
      {"\xF6\\x", "\xF6/x"},                            // no lead byte: single
      {"\x81\\", "\x81\\"},                             // 0x81 0x5C is one character
      {"\xB1\\", "\xB1/"},                              // katakana is single
      {"a/b", "a/b"},
      {"", ""},
      {"\x95", "\x95"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ToSystemPath(c.path), c.expected);
  }
}

TEST_F(Path, FileExistsTable) {
  TempDir dir;
  dir.WriteFile("a1.bmp", "");
  dir.WriteFile("b.bmp", "");
  dir.WriteFile(".hidden", "");
  dir.WriteFile("x[2].txt", "");
  // The 5C in this name has to come through the change of separators, or the file is not found.
  // The lone 95 looked up below is half of that character and must not match it.
  dir.WriteFile("\x95\x5C.txt", "");
  std::filesystem::create_directory(dir.Join("sub"));
  dir.WriteFile("sub/in.dat", "");
  const std::string root = dir.path().string();

  struct Case {
    std::string path;
    int expected;
  };
  // A question mark stands for one character: a?.bmp finds a1.bmp, and ?.bmp finds b.bmp.
  const Case cases[] = {
      {root + "/a1.bmp", 1},
      {root + "\\a1.bmp", 1},
      {root + "\\sub", 1},        // a directory counts
      {root + "\\sub\\in.dat", 1},
      {root + "\\missing.bmp", 0},
      {root + "\\sub\\missing", 0},
      {root + "\\*.bmp", 1},      // wildcards match
      {root + "\\a?.bmp", 1},
      {root + "\\?.bmp", 1},
      {root + "\\*.wav", 0},
      {root + "\\*hidden", 1},    // also names that begin with a dot
      {root + "\\x[2].txt", 1},   // brackets are plain characters
      {root + "\\a[1].bmp", 0},   // no bracket expression matches a1.bmp
      {root + "\\\x95\x5C.txt", 1},
      {root + "\\\x95\x5C*", 1},
      {root + "\\\x95", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FileExists(c.path), c.expected);
  }
}

TEST_F(Path, FileExistsResolvesAgainstTheBaseDirectory) {
  TempDir dir;
  std::filesystem::create_directory(dir.Join("data"));
  dir.WriteFile("data/x.bmp", "");
  // With no base set the name is looked up from the working directory, so this expects no
  // data/x.bmp there.
  EXPECT_EQ(FileExists("data\\x.bmp"), 0);
  SetBaseDirectory(dir.path().string());
  // The joined path mixes the system's own separators with backslashes, and FileExists still has
  // to find the file by it.
  EXPECT_EQ(MakeFullPath("data\\x.bmp"), dir.path().string() + "\\data\\x.bmp");
  EXPECT_EQ(FileExists("data\\x.bmp"), 1);
  EXPECT_EQ(FileExists("data\\y.bmp"), 0);
}

}  // namespace
