/*
 * Checks that the log refuses lines while it is off, and that a capture returns what was written.
 */
#include "platform/log.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/test_seams.h"

namespace {

TEST(Log, IsOffByDefault) { EXPECT_EQ(platform::LogPrintf("nothing %d", 1), -1); }

// LogPrintf ends its line, whereas LogWrite takes its text literally, percent signs included, and
// leaves the line open, so the two writes join into one.
TEST(Log, CapturesFormattedAndPlainLines) {
  platform::test::StartLogCapture();
  EXPECT_EQ(platform::LogPrintf("load %s to %d.", "a.bmp", 3), 0);
  EXPECT_EQ(platform::LogWrite("100% %s %n"), 0);
  EXPECT_EQ(platform::LogWrite(" and more"), 0);
  const auto lines = platform::test::TakeCapturedLog();
  // Stopped before the first ASSERT, which would leave the test early with the capture still on.
  platform::test::StopLogCapture();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "load a.bmp to 3.");
  EXPECT_EQ(lines[1], "100% %s %n and more");
}

TEST(Log, BoundsAVeryLongLine) {
  platform::test::StartLogCapture();
  const std::string long_text(10000, 'x');
  platform::LogPrintf("%s", long_text.c_str());
  const auto lines = platform::test::TakeCapturedLog();
  platform::test::StopLogCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].size(), 4095u);
}

}  // namespace
