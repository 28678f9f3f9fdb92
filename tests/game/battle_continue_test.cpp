/*
 * Runs the continue screen with scripted clicks and window closes, then checks its answer and the
 * recorded frames. The script is written before RunBattleContinue is called, because that call
 * returns only when the screen is over. Script frames count from 1, while Frames() is indexed from
 * 0.
 */
#include "game/scenes/battle_continue.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include "media/buttons.h"
#include "media/music.h"
#include "platform/test_seams.h"
#include "recorded_screen_fixture.h"

namespace {

// Inside the give-up and the retry button.
constexpr int kGiveUpX = 200;
// The buttons are 304 by 48 at (106, 139) and (106, 189), so y 160 falls in the upper one and y
// 210 in the lower.
constexpr int kGiveUpY = 160;
constexpr int kRetryX = 200;
constexpr int kRetryY = 210;

using BattleContinueTest = RecordedScreenTest;

TEST_F(BattleContinueTest, EachButtonGivesItsAnswerAfterTheFadeOut) {
  struct Case {
    const char* name;
    int x, y;
    int answer;
  };
  const Case cases[] = {{"give up", kGiveUpX, kGiveUpY, -1}, {"retry", kRetryX, kRetryY, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearScript();
    ClickAfterFrame(1, c.x, c.y);
    EXPECT_EQ(RunBattleContinue(), c.answer);
    // Clicked in frame 3; the fade in ends in frame 14, where the fade out
    // starts, and 13 darkening frames follow.
    ASSERT_EQ(Frames().size(), 27u);
    // From 256 here to -4 in frame 27 is 260 in 13 frames, 20 a frame on average.
    EXPECT_EQ(Frames()[13].brightness, 256);
    EXPECT_EQ(Frames().back().brightness, -4);
  }
}

TEST_F(BattleContinueTest, AClickDuringTheFadeOutReplacesTheAnswer) {
  ClickAfterFrame(1, kGiveUpX, kGiveUpY);
  // Lands inside the fade out, which began in frame 14; the unchanged count of 27 shows that the
  // fade does not start again.
  ClickAfterFrame(15, kRetryX, kRetryY);
  EXPECT_EQ(RunBattleContinue(), 1);
  EXPECT_EQ(Frames().size(), 27u);
}

TEST_F(BattleContinueTest, ACloseReturnsTheAnswerGivenBeforeElseMinus99) {
  AfterFrame(20, [] { platform::test::InjectWindowClose(); });
  EXPECT_EQ(RunBattleContinue(), -99);
  EXPECT_EQ(Frames().size(), 20u);
  // SetUp must follow this manual TearDown, because the framework calls TearDown once more at the
  // end.
  TearDown();
  SetUp();
  ClickAfterFrame(1, kGiveUpX, kGiveUpY);
  AfterFrame(5, [] { platform::test::InjectWindowClose(); });
  EXPECT_EQ(RunBattleContinue(), -1);
  EXPECT_EQ(Frames().size(), 5u);
}

TEST_F(BattleContinueTest, BackgroundAndButtonsShowTheirCellsAndPressedLooks) {
  ClickAfterFrame(14, kGiveUpX, kGiveUpY);
  EXPECT_EQ(RunBattleContinue(), -1);
  const auto cells = DrawnCells("battle_cont/bottun.bmp", 4, 2, 304, 48);
  ASSERT_EQ(cells.size(), 4u);
  const auto give_up = [](int frame) { return Region(Frames()[frame - 1].pixels, 106, 139, 304, 48); };
  const auto retry = [](int frame) { return Region(Frames()[frame - 1].pixels, 106, 189, 304, 48); };
  ASSERT_GE(Frames().size(), 16u);
  const auto background = DrawnPicture("battle_cont/bg.bmp");
  // Compares only rows 0 to 138 and 237 to 479, above and below both buttons.
  EXPECT_EQ(Region(Frames()[13].pixels, 0, 0, 640, 139), Region(background, 0, 0, 640, 139));
  EXPECT_EQ(Region(Frames()[13].pixels, 0, 237, 640, 243), Region(background, 0, 237, 640, 243));
  EXPECT_EQ(give_up(14), cells[0]);
  EXPECT_EQ(retry(14), cells[1]);
  EXPECT_EQ(give_up(15), cells[2]);  // pressed
  EXPECT_EQ(retry(15), cells[1]);
}

TEST_F(BattleContinueTest, TheTunePlaysAndLeavingFreesPicturesAndButtons) {
  UseGameMusic();
  TakeSlotTraffic();
  ClickAfterFrame(1, kRetryX, kRetryY);
  EXPECT_EQ(RunBattleContinue(), 1);
  EXPECT_STREQ(GMusicState.lastPath, "data/wav/bgm_09.mid");
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  const SlotTraffic traffic = TakeSlotTraffic();
  EXPECT_EQ(traffic.loaded.size(), 2u);
  EXPECT_TRUE(traffic.stillLoaded.empty());
  // Both button slots are free again.
  EXPECT_EQ(CreateButton(kButtonPush, 0, 0, 1, 1, 5, -1, -1, -1, -1, -1, 0), 0);
  ResetButtons();
}

TEST_F(BattleContinueTest, MissingPicturesFreeNoOtherSlot) {
  // A slot in use before the screen opens must survive its cleanup, even when neither picture was
  // loaded.
  const int kept = UseArchiveWithoutScreens();
  ClickAfterFrame(1, kRetryX, kRetryY);
  EXPECT_EQ(RunBattleContinue(), 1);
  EXPECT_TRUE(SlotUsed(kept));
}

}  // namespace
