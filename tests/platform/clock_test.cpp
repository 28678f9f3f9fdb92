/*
 * Checks the virtual clock's arithmetic and the 32-bit wrap on both clocks, and puts the real
 * clock back at the end of each test.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/test_seams.h"

namespace {

TEST(Clock, VirtualClockMovesOnlyByTheMainThreadsWaits) {
  platform::test::UseVirtualClock(500);
  EXPECT_EQ(platform::NowMs(), 500u);
  platform::WaitMs(33);
  platform::Sleep(10);
  platform::WaitMs(0);
  platform::WaitMs(-5);
  // 500 + 33 + 10; the waits of 0 and -5 add nothing.
  EXPECT_EQ(platform::NowMs(), 543u);
  std::thread other([] { platform::Sleep(1000); });
  other.join();
  EXPECT_EQ(platform::NowMs(), 543u);
  platform::test::UseRealClock();
}

TEST(Clock, WrapsAroundAtTwoToTheThirtyTwo) {
  platform::test::UseVirtualClock(0xFFFFFFF0u);
  const std::uint32_t before = platform::NowMs();
  // The start is 16 below 2^32, so 32 ms end at 16, or 0x10.
  platform::WaitMs(32);
  const std::uint32_t after = platform::NowMs();
  EXPECT_EQ(after, 0x10u);
  EXPECT_EQ(after - before, 32u);  // differences stay right across the wrap

  // Starts 6 ms before the wrap, which the 20 ms sleep crosses.
  platform::test::UseRealClock(0xFFFFFFFFu - 5);
  const std::uint32_t start = platform::NowMs();
  platform::Sleep(20);
  EXPECT_LT(platform::NowMs(), start);  // the real clock wrapped
  EXPECT_GE(platform::NowMs() - start, 20u);
  platform::test::UseRealClock();
}

}  // namespace
