// The test trace: each line in the file at once, as UTF-8 on one line, and
// every log line in it whether the log is on or off.
#include "platform/test_trace.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/log.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TraceFile : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(platform::test::TraceTo(path_.c_str())); }
  // What the file holds now, while the trace still writes to it.
  std::string Written() const { return ReadAll(path_); }

  const std::string path_ = testing::TempDir() + "test_trace_test.txt";
};

TEST_F(TraceFile, LinesAreThereAtOnceAsUtf8OnOneLineEach) {
  EXPECT_TRUE(platform::test::Tracing());
  // "終了" in Shift-JIS; a text with a line feed.
  platform::test::Trace("screen %s %d", "\x8f\x49\x97\xb9", 3);
  platform::test::Trace("msgbox %s: %s", "t", "first\nsecond");
  EXPECT_EQ(Written(), "screen \xe7\xb5\x82\xe4\xba\x86 3\nmsgbox t: first\\nsecond\n");
}

TEST_F(TraceFile, EveryLogLineIsTracedWhetherTheLogIsOnOrOff) {
  for (const bool on : {false, true}) {
    platform::SetLogOutput(on);
    platform::LogPrintf("load %s to %d.", "a.bmp", 4);
  }
  platform::SetLogOutput(false);
  // Text without a line end continues the line, as in the log.
  platform::LogWrite("SDL Error:");
  platform::LogWrite("no memory");
  platform::LogPrintf("next");
  EXPECT_EQ(Written(), "log load a.bmp to 4.\nlog load a.bmp to 4.\nlog SDL Error:no memorynext\n");
}

TEST(TraceTo, AnUnwritablePathIsRefused) {
  EXPECT_FALSE(platform::test::TraceTo((testing::TempDir() + "no/such/directory/trace.txt").c_str()));
}

}  // namespace
