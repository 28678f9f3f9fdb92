/*
 * Checks how a fade steps, ends and reaches the drawing. SetFade arms a mode, a brightness and a
 * step, and each UpdateFade moves the brightness and applies it to what is drawn next. RunFade
 * records the stored brightness, which may pass the limits, while AppliedRed draws a white pixel
 * and reads back its five red bits, where the limits hold.
 */
#include "media/fade.h"

#include <gtest/gtest.h>

#include <vector>

#include "media_fixture.h"
#include "platform/color.h"
#include "platform/shapes.h"
#include "platform/test_seams.h"

namespace {

using FadeTest = MediaTest;

// The brightness after each update, until the fade is idle.
std::vector<int> RunFade(int mode, int brightness, int step, int updates) {
  SetFade(mode, brightness, step);
  std::vector<int> seen;
  for (int i = 0; i < updates; ++i) {
    UpdateFade();
    seen.push_back(GetFadeBright());
  }
  return seen;
}

// The red level that white is drawn with now.
int AppliedRed() {
  platform::DrawBox(0, 0, 1, 1, platform::GetColor(255, 255, 255), 1);
  return platform::test::BackBufferPixel(0, 0) >> 11;
}

// After twelve steps 16 is left, so the thirteenth stores -4; the mode clears one update later.
TEST_F(FadeTest, DarkeningPassesZeroByOneStepThenEnds) {
  const std::vector<int> seen = RunFade(1, 256, 20, 13);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(seen[i], 236 - 20 * i) << i;
  EXPECT_EQ(seen[12], -4);
  EXPECT_EQ(GetFadeMode(), 1);
  EXPECT_EQ(AppliedRed(), 0);  // applied as 0
  UpdateFade();
  EXPECT_EQ(GetFadeBright(), 0);
  EXPECT_EQ(GetFadeMode(), 0);
}

TEST_F(FadeTest, BrighteningReachesTheTopAndEndsOnTheNextUpdate) {
  const std::vector<int> seen = RunFade(2, 0, 16, 16);
  EXPECT_EQ(seen.front(), 16);
  EXPECT_EQ(seen.back(), 256);
  EXPECT_EQ(AppliedRed(), 31);  // applied as 255
  UpdateFade();
  EXPECT_EQ(GetFadeBright(), 255);
  EXPECT_EQ(GetFadeMode(), 0);
}

// The end is judged before the step, so 256 never becomes 272.
TEST_F(FadeTest, BrighteningFromAboveTheTopEndsAtOnce) {
  RunFade(2, 256, 16, 1);
  EXPECT_EQ(GetFadeBright(), 255);
  EXPECT_EQ(GetFadeMode(), 0);
}

TEST_F(FadeTest, IdleAndUnknownModesApplyNothing) {
  SetFade(2, 0, 128);
  UpdateFade();
  EXPECT_EQ(AppliedRed(), (31 * 128 + 127) / 255);
  for (int mode : {0, 3, -1}) {
    SetFade(mode, 40, 20);
    UpdateFade();
    EXPECT_EQ(GetFadeBright(), 40);
    EXPECT_EQ(GetFadeMode(), mode);
    // 128 gives level 16; an applied 40 would give 5.
    EXPECT_EQ(AppliedRed(), (31 * 128 + 127) / 255);  // still the last applied value
  }
}

}  // namespace
