/*
 * Drives NyxFile over real files in a temporary directory and checks return values, the end flag,
 * the position, the size and the bytes left on disk. The first tests cover opening by mode and the
 * kinds of file refused. Those in the middle follow the state a NyxFile keeps between calls: its
 * name, its cached size, its end flag and its descriptor. The last group installs a process-wide
 * retry hook that logs into one shared record, so the record has to be reset before the call under
 * test and the hook removed afterwards.
 */
#include "framework/streams/file.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/framework/temp_dir_fixture.h"
#include "tests/support/odd_files.h"

namespace {

// All 64 bits set: the answer of Tell when no file is open, which no real position can be mistaken
// for.
constexpr std::uint64_t kNoPosition = ~std::uint64_t{0};

// Makes one Read call and cuts the string to the count delivered, so a short read shows as a
// shorter string and a read at the end as an empty one.
std::string ReadAll(NyxFile& file, std::uint32_t n) {
  std::string text(n, '\0');
  text.resize(file.Read(text.data(), n));
  return text;
}

// Counts the entries Linux lists for this process. The iterator holds a descriptor of its own
// while it runs, so a single count is one too high and only the difference between two counts
// means anything.
std::size_t OpenDescriptorCount() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

TEST(File, OpenModesTable) {
  struct Case {
    std::uint32_t mode;
    bool existing;
    int opened;
    bool readable;
    bool writable;
    const char* content_after;  // after writing "XY" where writable; null: no file
  };
  // The bytes behind "XY" tell whether opening cut the file: "XYllo" means the old content was
  // kept, "XY" that it was dropped. The rows with mode 5 and 0xFFFFFFFF show that an unknown mode
  // is refused and neither creates nor changes a file.
  const Case cases[] = {
      {0, true, 1, true, false, "hello"},
      {1, true, 1, false, true, "XYllo"},
      {2, true, 1, true, true, "XYllo"},
      {3, true, 1, false, true, "XY"},  // cut to 0 bytes first
      {4, true, 1, false, true, "XY"},  // nothing left to read after the cut
      {0, false, 0, false, false, nullptr},
      {1, false, 0, false, false, nullptr},
      {2, false, 0, false, false, nullptr},
      {3, false, 1, false, true, "XY"},
      {4, false, 1, false, true, "XY"},
      {5, true, 0, false, false, "hello"},
      {5, false, 0, false, false, nullptr},
      {0xFFFFFFFFu, true, 0, false, false, "hello"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.existing ? " existing" : " missing"));
    TempDir dir;
    if (c.existing) dir.WriteFile("f.txt", "hello");
    NyxFile file;
    EXPECT_EQ(file.Open(dir.Join("f.txt"), c.mode), c.opened);
    EXPECT_EQ(file.GetName(), dir.Join("f.txt"));
    EXPECT_EQ(file.GetHandle() != -1, c.opened == 1);
    std::uint8_t byte = 0;
    // Reading comes before writing, because a write would replace the 'h' that proves the old
    // content can be read.
    EXPECT_EQ(file.Read(&byte, 1) == 1, c.readable);
    if (c.readable) {
      EXPECT_EQ(byte, 'h');
    }
    // The read above moved the position to 1 in the readable modes. Without going back to 0, mode
    // 2 would leave "hXYlo" instead of "XYllo". Seek gives 1 on an open file and 0 on a closed
    // one, the same values as opened.
    ASSERT_EQ(file.Seek(0), c.opened);
    EXPECT_EQ(file.Write("XY", 2) == 2, c.writable);
    file.Close();
    // A refused open must not leave an empty file behind.
    if (c.content_after == nullptr) {
      EXPECT_FALSE(std::filesystem::exists(dir.Join("f.txt")));
    } else {
      EXPECT_EQ(dir.ReadFile("f.txt"), c.content_after);
    }
  }
}

// Each query on a stream whose open failed has a defined answer, and the name is kept although
// nothing was opened. The end flag is 1 here because a new object starts with it set.
TEST(File, MissingFileLeavesNoHandle) {
  TempDir dir;
  NyxFile file;
  EXPECT_EQ(file.OpenRead(dir.Join("missing.bin")), 0);
  EXPECT_EQ(file.GetHandle(), -1);
  EXPECT_EQ(file.Tell(), kNoPosition);
  EXPECT_EQ(file.Seek(0), 0);
  EXPECT_EQ(file.GetSize(), 0u);
  EXPECT_EQ(file.GetName(), dir.Join("missing.bin"));
  std::uint8_t byte = 0;
  EXPECT_EQ(file.Read(&byte, 1), 0u);
  EXPECT_EQ(file.IsEof(), 1u);
}

// A FIFO is neither waited on nor read, a device never read without end, a
// directory never opened: each is refused at once in every mode, and stays
// as it was. A dangling link is a missing file: refused for reading, its
// target made by the creating modes, as for any missing file.
TEST(File, OnlyRegularFilesAreOpenedInEveryMode) {
  for (const OddFileCase& odd : kOddFiles) {
    for (std::uint32_t mode = 0; mode <= 4; ++mode) {
      SCOPED_TRACE(testing::Message() << odd.name << ", mode " << mode);
      TempDir dir;
      const std::string path = dir.Join("data.lib");
      ASSERT_TRUE(PlantOddFile(path, odd.kind));
      // Only a dangling link combined with a creating mode succeeds; the other pairs of kind and
      // mode must be refused.
      const bool creates = odd.kind == OddFile::kDanglingLink && mode >= NyxFile::ModeCreate;
      NyxFile file;
      {
        // Opening a FIFO can block until its other end is opened, so the guard's scope holds the
        // Open and nothing else.
        HangGuard guard(std::string("NyxFile::Open of ") + odd.name);
        EXPECT_EQ(file.Open(path, mode), creates ? 1 : 0);
      }
      EXPECT_EQ(file.GetHandle() != -1, creates);
      EXPECT_EQ(file.GetName(), path);
      file.Close();
      // Creating through the link makes the link's target, so this name appears exactly when the
      // open succeeded. For the other kinds it must never appear.
      EXPECT_EQ(std::filesystem::exists(path + ".missing"), creates);
      if (odd.kind == OddFile::kDirectory) {
        EXPECT_TRUE(std::filesystem::is_directory(path));
      }
      if (odd.kind == OddFile::kFifo) {
        EXPECT_TRUE(std::filesystem::is_fifo(path));
      }
    }
  }
}

// The flag is 1 in a new object, is cleared by opening a non-empty file and is set by a read that
// delivers 0 bytes. A short read, a seek or a later successful read leaves it as it is, so it does
// not tell whether the position is at the end now.
TEST(File, EndFlagRules) {
  TempDir dir;
  dir.WriteFile("empty.bin", "");
  dir.WriteFile("four.bin", "abcd");

  NyxFile empty;
  EXPECT_EQ(empty.IsEof(), 1u);
  ASSERT_EQ(empty.OpenRead(dir.Join("empty.bin")), 1);
  EXPECT_EQ(empty.IsEof(), 1u);  // an empty file leaves the flag as it was

  NyxFile file;
  ASSERT_EQ(file.OpenRead(dir.Join("four.bin")), 1);
  EXPECT_EQ(file.IsEof(), 0u);
  EXPECT_EQ(ReadAll(file, 3), "abc");
  EXPECT_EQ(file.IsEof(), 0u);
  EXPECT_EQ(ReadAll(file, 10), "d");  // short, but it delivered a byte
  EXPECT_EQ(file.IsEof(), 0u);
  EXPECT_EQ(ReadAll(file, 10), "");
  EXPECT_EQ(file.IsEof(), 1u);
  ASSERT_EQ(file.Seek(0), 1);
  EXPECT_EQ(file.IsEof(), 1u);  // seeking does not touch it
  EXPECT_EQ(ReadAll(file, 4), "abcd");
  EXPECT_EQ(file.IsEof(), 1u);

  NyxFile zero_request;
  ASSERT_EQ(zero_request.OpenRead(dir.Join("four.bin")), 1);
  EXPECT_EQ(zero_request.Read(nullptr, 0), 0u);  // a request of 0 bytes delivers none
  EXPECT_EQ(zero_request.IsEof(), 1u);

  // Reopening a non-empty file clears it again.
  file.Close();
  ASSERT_EQ(file.OpenRead(dir.Join("four.bin")), 1);
  EXPECT_EQ(file.IsEof(), 0u);
}

// A read that fails and a read at the end both return 0; the flag tells them apart, as only the
// second sets it.
TEST(File, FailedReadLeavesTheEndFlag) {
  TempDir dir;
  dir.WriteFile("w.bin", "data");
  NyxFile file;
  ASSERT_EQ(file.Open(dir.Join("w.bin"), NyxFile::ModeWrite), 1);
  ASSERT_EQ(file.IsEof(), 0u);
  std::uint8_t byte = 0;
  EXPECT_EQ(file.Read(&byte, 1), 0u);  // not open for reading
  EXPECT_EQ(file.IsEof(), 0u);
}

TEST(File, SizeIsCachedInReadModeAndAskedAgainOtherwise) {
  TempDir dir;
  NyxFile writer;
  ASSERT_EQ(writer.Open(dir.Join("s.bin"), NyxFile::ModeCreate), 1);
  EXPECT_EQ(writer.GetSize(), 0u);
  // The writer stays open, so the reader below finds the 10 bytes only if Write has already handed
  // them to the system.
  ASSERT_EQ(writer.Write("0123456789", 10), 10u);

  NyxFile reader;
  ASSERT_EQ(reader.OpenRead(dir.Join("s.bin")), 1);
  EXPECT_EQ(reader.GetSize(), 10u);
  EXPECT_EQ(writer.GetSize(), 10u);
  // The file grows from 10 to 13 bytes behind the reader's back. The writer asks the system again
  // and sees 13, while the reader keeps its cached 10.
  ASSERT_EQ(writer.Write("abc", 3), 3u);
  EXPECT_EQ(writer.GetSize(), 13u);
  EXPECT_EQ(reader.GetSize(), 10u);  // the size seen at Open

  // Close keeps the size; Release forgets it.
  reader.Close();
  EXPECT_EQ(reader.GetSize(), 10u);
  reader.Release();
  EXPECT_EQ(reader.GetSize(), 0u);
  EXPECT_EQ(reader.GetData(), nullptr);
  EXPECT_EQ(reader.GetHandle(), -1);

  // A mode other than 0 asks again: closed, the answer is 0 and it is kept.
  writer.Close();
  EXPECT_EQ(writer.GetSize(), 0u);
}

// Closing a stream that was never opened, or is already closed, also counts as success, so callers
// need not track whether it is open.
TEST(File, CloseIsAlwaysOne) {
  TempDir dir;
  dir.WriteFile("c.bin", "x");
  NyxFile file;
  EXPECT_EQ(file.Close(), 1);
  ASSERT_EQ(file.OpenRead(dir.Join("c.bin")), 1);
  EXPECT_EQ(file.Close(), 1);
  EXPECT_EQ(file.GetHandle(), -1);
  EXPECT_EQ(file.Close(), 1);
}

TEST(File, ReopenUsesTheRememberedName) {
  TempDir dir;
  dir.WriteFile("r.bin", "abc");
  NyxFile file;
  // No name has been given yet, so there is nothing to open.
  EXPECT_EQ(file.Reopen(NyxFile::ModeRead), 0);
  ASSERT_EQ(file.OpenRead(dir.Join("r.bin")), 1);
  file.Close();
  // Read-write mode keeps the content: 'Z' written at position 1 turns "abc" into "aZc".
  ASSERT_EQ(file.Reopen(NyxFile::ModeReadWrite), 1);
  ASSERT_EQ(file.Seek(1), 1);
  EXPECT_EQ(file.Write("Z", 1), 1u);
  file.Close();
  EXPECT_EQ(dir.ReadFile("r.bin"), "aZc");

  // A failed open still remembers its name.
  EXPECT_EQ(file.OpenRead(dir.Join("gone.bin")), 0);
  EXPECT_EQ(file.Reopen(NyxFile::ModeRead), 0);
  EXPECT_EQ(file.GetName(), dir.Join("gone.bin"));
}

TEST(File, OpeningAgainReleasesTheDescriptorStillOpen) {
  TempDir dir;
  dir.WriteFile("a.bin", "a");
  NyxFile file;
  ASSERT_EQ(file.OpenRead(dir.Join("a.bin")), 1);
  // Counted while file holds one descriptor. Fifty more opens must each release the one before,
  // and the refused open with mode 5 must release the last, which leaves one fewer than at this
  // point.
  const std::size_t before = OpenDescriptorCount();
  for (int i = 0; i < 50; ++i) ASSERT_EQ(file.OpenRead(dir.Join("a.bin")), 1);
  EXPECT_EQ(file.Open(dir.Join("a.bin"), 5), 0);
  EXPECT_EQ(file.GetHandle(), -1);
  EXPECT_EQ(OpenDescriptorCount(), before - 1);
}

TEST(File, BackslashesBecomeSlashesButNotInsideDoubleByteCharacters) {
  TempDir dir;
  std::filesystem::create_directory(dir.Join("sub"));
  // 0x95 0x5C is one Shift-JIS character. If its second byte were taken for a backslash, the path
  // would name a directory "\x95" and the open would fail.
  const std::string name = "\x95\x5C.txt";  // its second byte is 0x5C
  dir.WriteFile("sub/" + name, "sjis");
  NyxFile file;
  ASSERT_EQ(file.OpenRead(dir.path().string() + "\\sub\\" + name), 1);
  EXPECT_EQ(ReadAll(file, 10), "sjis");
}

TEST(File, PositionsAndSizesPass4GiB) {
  TempDir dir;
  // 5 GiB + 3 = 5368709123. Cut to 32 bits it would be 1 GiB + 3, so a narrowed position or size
  // gives a plainly different number.
  constexpr std::uint64_t kFar = (5ull << 30) + 3;
  NyxFile file;
  ASSERT_EQ(file.Open(dir.Join("big.bin"), NyxFile::ModeCreateReadWrite), 1);
  ASSERT_EQ(file.Seek(kFar), 1);
  EXPECT_EQ(file.Tell(), kFar);
  // Seeking past the end takes no space; the one byte written here makes the file 5 GiB + 4 bytes
  // long, with a hole before it.
  if (file.Write("!", 1) != 1) GTEST_SKIP() << "the file system takes no file this large";
  EXPECT_EQ(file.Tell(), kFar + 1);
  EXPECT_EQ(file.GetSize(), kFar + 1);
  file.Close();

  NyxFile reader;
  ASSERT_EQ(reader.OpenRead(dir.Join("big.bin")), 1);
  EXPECT_EQ(reader.GetSize(), kFar + 1);
  ASSERT_EQ(reader.Seek(kFar - 1), 1);
  // Four bytes are asked for, but two remain: a zero from the hole and the '!'. The explicit
  // length is needed because the text begins with a zero byte.
  EXPECT_EQ(ReadAll(reader, 4), std::string("\0!", 2));
}

TEST(File, ReadsAndWritesLargeBlocksWhole) {
  TempDir dir;
  std::string data(3u << 20, '\0');
  // The pattern repeats every 251 bytes, a prime, so a block shifted by a power of two does not
  // match by chance.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i % 251);
  NyxFile writer;
  ASSERT_EQ(writer.Open(dir.Join("l.bin"), NyxFile::ModeCreate), 1);
  EXPECT_EQ(writer.Write(data.data(), static_cast<std::uint32_t>(data.size())), data.size());
  writer.Close();
  NyxFile reader;
  ASSERT_EQ(reader.OpenRead(dir.Join("l.bin")), 1);
  // Asking for 10 bytes more than there are shows that the read stops at the end and still returns
  // the whole 3 MiB. Comparing inside EXPECT_TRUE keeps that data out of a failure message.
  EXPECT_TRUE(ReadAll(reader, static_cast<std::uint32_t>(data.size()) + 10) == data);
}

// The retry hook is process-wide: each test installs its own and removes it.
struct RetryLog {
  std::vector<int> operations;
  std::vector<NyxFile*> files;
  int yes_answers = 0;           // answer 1 this many times, then 0
  std::string create_on_open;    // a file the hook makes before the retry
};
// The hook is a plain function without a context argument, so what it records and answers has to
// be global.
RetryLog retry_log;

// Logs the question, makes the awaited file if one is named, then answers 1 to try again or 0 to
// give up. With yes_answers at 2 the answers are 1, 1, 0.
int RecordingHook(int operation, NyxFile* file) {
  retry_log.operations.push_back(operation);
  retry_log.files.push_back(file);
  if (!retry_log.create_on_open.empty()) {
    // Uses the system call rather than NyxFile, so a failure here cannot call the hook again from
    // within itself.
    const int fd = ::open(retry_log.create_on_open.c_str(), O_CREAT | O_WRONLY, 0644);
    if (fd >= 0) ::close(fd);
  }
  if (retry_log.yes_answers == 0) return 0;
  --retry_log.yes_answers;
  return 1;
}

class FileRetry : public testing::Test {
 protected:
  void SetUp() override {
    // Answers and file names left by an earlier test would otherwise change this one.
    retry_log = RetryLog{};
    SetFileRetryHook(RecordingHook);
  }
  void TearDown() override { SetFileRetryHook(nullptr); }
  TempDir dir_;
};

TEST_F(FileRetry, OpenIsRetriedWhileTheHookSaysSo) {
  retry_log.yes_answers = 1;
  retry_log.create_on_open = dir_.Join("late.bin");
  NyxFile file;
  // The first attempt finds no file; the hook creates it and answers 1, and the second attempt
  // succeeds. Hence a single logged question although the open was tried twice.
  EXPECT_EQ(file.OpenRead(dir_.Join("late.bin")), 1);
  EXPECT_EQ(retry_log.operations, (std::vector<int>{NyxFile::OperationOpen}));
  EXPECT_EQ(retry_log.files, (std::vector<NyxFile*>{&file}));
}

TEST_F(FileRetry, EachFailedCallAsksWithItsCode) {
  dir_.WriteFile("f.bin", "abc");
  struct Case {
    const char* name;
    std::uint32_t mode;  // the file is opened in this mode first (5: left closed)
    int operation;
  };
  const Case cases[] = {
      {"read from a file open for writing", NyxFile::ModeWrite, NyxFile::OperationRead},
      {"write to a file open for reading", NyxFile::ModeRead, NyxFile::OperationWrite},
      {"seek on a closed file", 5, NyxFile::OperationSeek},
      {"open of a missing file", 5, NyxFile::OperationOpen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NyxFile file;
    if (c.mode != 5) {
      ASSERT_EQ(file.Open(dir_.Join("f.bin"), c.mode), 1);
    }
    // Reset after the opening above, so that the log holds only the questions of the call under
    // test.
    retry_log = RetryLog{};
    retry_log.yes_answers = 2;  // two retries, then give up
    std::uint8_t byte = 0;
    switch (c.operation) {
      case NyxFile::OperationRead: EXPECT_EQ(file.Read(&byte, 1), 0u); break;
      case NyxFile::OperationWrite: EXPECT_EQ(file.Write("x", 1), 0u); break;
      case NyxFile::OperationSeek: EXPECT_EQ(file.Seek(1), 0); break;
      default: EXPECT_EQ(file.OpenRead(dir_.Join("missing.bin")), 0); break;
    }
    // Three attempts fail: the first two are answered 1 and repeated, the third is answered 0 and
    // ends the call, so its code is logged three times.
    EXPECT_EQ(retry_log.operations, std::vector<int>(3, c.operation));
    // Tell and the size never ask.
    file.Tell();
    file.GetSize();
    EXPECT_EQ(retry_log.operations.size(), 3u);
  }
}

}  // namespace
