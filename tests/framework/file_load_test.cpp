// Whole-file loads and the per-directory archive that stands in for a file
// that cannot be opened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/streams/file.h"
#include "tests/framework/gca_fixture.h"
#include "tools/gca/archive_writer.h"
#include "tools/gca/save_file.h"

namespace {

// The explicit length lets the loaded bytes be compared without relying on a terminating zero.
std::string Data(const NyxFile& file, std::uint64_t size) {
  return std::string(reinterpret_cast<const char*>(file.GetData()), size);
}

// Nothing loaded means a null pointer as well as size 0; a loaded empty file also has size 0 but
// keeps a non-null pointer.
void ExpectEmpty(NyxFile& file) {
  EXPECT_EQ(file.GetData(), nullptr);
  EXPECT_EQ(file.GetSize(), 0u);
}

TEST(FileLoad, WholeFileStaysOpen) {
  TempDir dir;
  dir.WriteFile("a.txt", "whole content");
  dir.WriteFile("empty.txt", "");
  NyxFile file;
  ASSERT_EQ(file.LoadWhole(dir.Join("a.txt")), 1);
  ASSERT_EQ(file.GetSize(), 13u);
  EXPECT_EQ(Data(file, 13), "whole content");
  EXPECT_NE(file.GetHandle(), -1);
  // A second load replaces the first buffer.
  ASSERT_EQ(file.LoadWhole(dir.Join("empty.txt")), 1);
  EXPECT_EQ(file.GetSize(), 0u);
  EXPECT_NE(file.GetData(), nullptr);
  file.Release();
  ExpectEmpty(file);
}

TEST(FileLoad, FailedLoadLeavesNothingBehind) {
  TempDir dir;
  dir.WriteFile("a.txt", "first");
  NyxFile file;
  ASSERT_EQ(file.LoadWhole(dir.Join("a.txt")), 1);
  // The object still holds "first" from the load above, so this failure also has to drop the old
  // buffer.
  EXPECT_EQ(file.LoadWhole(dir.Join("missing\\none.txt")), 0);
  ExpectEmpty(file);
  // A file that opens but is too large to load gives no fallback either.
  const std::string huge = dir.Join("huge.bin");
  dir.WriteFile("huge.bin", "");
  // Extends the file to 4294967296 bytes without writing data, one more than a 32-bit size can
  // hold.
  ASSERT_EQ(truncate(huge.c_str(), static_cast<off_t>(std::uint64_t{1} << 32)), 0);
  EXPECT_EQ(file.LoadWhole(huge), 0);
  ExpectEmpty(file);
  EXPECT_EQ(file.GetHandle(), -1);
}

TEST(FileLoad, FallsBackToTheInnermostDirectoryArchive) {
  struct Archive {
    const char* path;  // relative to the test directory, with slashes
    std::vector<gca::ArchiveMember> members;
  };
  struct Case {
    const char* what;
    std::vector<Archive> archives;
    int result;
    // Null when result is 0, and read only when result is 1.
    const char* data;
  };
  // Member names start with the directory the archive is named after: c.dat holds c\f.bmp, while
  // b.dat, one level up, holds b\c\f.bmp. The g.bmp entry comes first so that a lookup returning
  // the first member would give "other" and fail.
  const std::vector<gca::ArchiveMember> inner = {gca::NamedMember("c\\g.bmp", "other"), gca::NamedMember("c\\f.bmp", "from c")};
  const std::vector<gca::ArchiveMember> outer = {gca::NamedMember("b\\c\\f.bmp", "from b")};
  const Case cases[] = {
      {"c.dat", {{"a/b/c.dat", inner}}, 1, "from c"},
      {"only c.gca", {{"a/b/c.gca", inner}}, 1, "from c"},
      {"c.dat before c.gca", {{"a/b/c.dat", inner}, {"a/b/c.gca", {gca::NamedMember("c\\f.bmp", "gca")}}}, 1, "from c"},
      {"b.dat one directory up", {{"a/b.dat", outer}}, 1, "from b"},
      {"c.dat without the member hides b.dat", {{"a/b/c.dat", outer}, {"a/b.dat", outer}}, 0, nullptr},
      {"names match by case", {{"a/b/c.dat", {gca::NamedMember("c\\F.bmp", "upper")}}}, 0, nullptr},
      {"no archive up to the root", {}, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new directory for each case keeps archives of earlier cases out of the search.
    TempDir dir;
    // Directory c is not created, so opening f.bmp itself fails and LoadWhole has to use an
    // archive.
    std::filesystem::create_directories(dir.path() / "a" / "b");
    for (const Archive& archive : c.archives) {
      gca::SaveFile(dir.Join(archive.path), gca::WriteArchive(archive.members).bytes);
    }
    const std::string name = dir.path().string() + "\\a\\b\\c\\f.bmp";
    // Both entry points must give the same outcome: LoadFromArchive directly, and LoadWhole after
    // its own open fails.
    for (const bool whole : {false, true}) {
      NyxFile file;
      EXPECT_EQ(whole ? file.LoadWhole(name) : file.LoadFromArchive(name), c.result);
      if (c.result == 1) {
        ASSERT_EQ(file.GetSize(), std::string(c.data).size());
        EXPECT_EQ(Data(file, file.GetSize()), c.data);
        // Data taken from an archive leaves no open handle, unlike a whole load from disk.
        EXPECT_EQ(file.GetHandle(), -1);
      } else {
        ExpectEmpty(file);
      }
    }
  }
}

TEST(FileLoad, DamagedArchiveFailsTheFallback) {
  TempDir dir;
  gca::ArchiveImage image = gca::WriteArchive({gca::NamedMember("d\\x.txt", std::string(5000, 'x'))});
  // Cutting the last 10 bytes leaves d.dat present but incomplete, so the load must return 0 and
  // keep no partial data.
  image.bytes.resize(image.bytes.size() - 10);
  gca::SaveFile(dir.Join("d.dat"), image.bytes);
  NyxFile file;
  EXPECT_EQ(file.LoadWhole(dir.path().string() + "\\d\\x.txt"), 0);
  ExpectEmpty(file);
}

}  // namespace
