/*
 * Drives the game clock and its countdown through a virtual timer, so the elapsed times are exact.
 * Step moves the timer and then calls UpdateGClock, which is where a gap is counted or dropped.
 * Expected values are milliseconds, while SetGCountdown takes seconds.
 */
#include "media/game_clock.h"

#include <gtest/gtest.h>

#include "platform/test_seams.h"

namespace {

class GClockTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::test::UseVirtualClock(10000); }
  void TearDown() override { platform::test::UseRealClock(); }
  static void Step(std::uint32_t ms) {
    platform::test::AdvanceVirtualClock(ms);
    UpdateGClock();
  }
};

TEST_F(GClockTest, GapsOfASecondCountAndLongerStallsAreCutOutWhole) {
  StartGClock();
  SetGCountdown(20);
  Step(1000);
  EXPECT_EQ(GetGClock(), 1000);
  EXPECT_EQ(GetGCountdown(), 19000);
  Step(1001);
  EXPECT_EQ(GetGClock(), 1000);
  EXPECT_EQ(GetGCountdown(), 19000);
  Step(33);
  EXPECT_EQ(GetGClock(), 1033);
  EXPECT_EQ(GetGCountdown(), 18967);
}

TEST_F(GClockTest, StoppedClockKeepsItsTimeWhileAStallMovesTheCountdown) {
  StartGClock();
  SetGCountdown(5);
  // Of the 5000 ms, 500 run with the clock and 200 after it stops, leaving 4300; the 5000 ms stall
  // then takes nothing.
  Step(500);
  StopGClock();
  Step(200);
  EXPECT_EQ(GetGClock(), 500);
  Step(5000);
  EXPECT_EQ(GetGClock(), 500);
  EXPECT_EQ(GetGCountdown(), 5000 - 700);
}

TEST_F(GClockTest, CountdownGoesNegativeAfterItsDeadline) {
  StartGClock();
  SetGCountdown(1);
  Step(600);
  Step(600);
  EXPECT_EQ(GetGCountdown(), -200);
}

TEST_F(GClockTest, WorksAcrossTheTimersWrapAround) {
  platform::test::UseVirtualClock(0xFFFFFF00u);
  StartGClock();
  SetGCountdown(20);
  // 256 ms remain before the 32-bit timer reaches zero.
  Step(600);  // the timer wraps during this step
  Step(900);
  EXPECT_EQ(GetGClock(), 1500);
  EXPECT_EQ(GetGCountdown(), 18500);
  Step(3000);  // a stall across nothing special
  EXPECT_EQ(GetGClock(), 1500);
}

}  // namespace
