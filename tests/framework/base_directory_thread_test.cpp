// MakeFullPath copies the base directory under its lock while another
// thread replaces it; run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "framework/util/path.h"

namespace {

TEST(BaseDirectory, ReadersSeeOneWholeValueWhileItChanges) {
  // The two values differ in drive and length, so a mixture of them matches neither expected path.
  const std::string first = "C:\\one";
  const std::string second = "D:\\a much longer directory name\\two";
  SetBaseDirectory(first);
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    for (int i = 0; i < 20000; ++i) SetBaseDirectory(i % 2 == 0 ? second : first);
    stop = true;
  });
  std::vector<std::thread> readers;
  // The readers only count mismatches; the check is made once, after all threads have joined.
  std::atomic<int> torn{0};
  for (int r = 0; r < 3; ++r) {
    readers.emplace_back([&] {
      while (!stop) {
        const std::string full = MakeFullPath("x.bmp");
        if (full != first + "\\x.bmp" && full != second + "\\x.bmp") ++torn;
        // A path that starts with a backslash takes only the drive from the base directory.
        const std::string rooted = MakeFullPath("\\x.bmp");
        if (rooted != "C:\\x.bmp" && rooted != "D:\\x.bmp") ++torn;
      }
    });
  }
  writer.join();
  for (auto& reader : readers) reader.join();
  // The base directory is shared by the process, so the test's value is removed once no thread
  // uses it.
  SetBaseDirectory("");
  EXPECT_EQ(torn, 0);
}

}  // namespace
