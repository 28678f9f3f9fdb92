/*
 * Runs the ending scene against scripted clicks and window closes, then judges it by its return
 * value, the number of frames shown and their pixels. The fixture starts each test in window mode
 * 0 with an emptied record of shell opens, so a later mode 1 or recorded open comes from the scene
 * itself. Input must be scripted before RunEnding, which returns only once the scene has ended.
 */
#include "game/scenes/ending.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "media/music.h"
#include "platform/library.h"
#include "platform/messages.h"
#include "platform/system_test_seams.h"
#include "platform/test_seams.h"
#include "recorded_screen_fixture.h"

namespace {

// Inside the link and the back button.
constexpr int kLinkX = 500;
// The button cells checked below span x 368 to 639, with y 384 to 431 for the link and 432 to 479
// for back.
constexpr int kLinkY = 400;
constexpr int kBackX = 500;
constexpr int kBackY = 450;

using Opens = std::vector<std::vector<std::string>>;

class EndingTest : public RecordedScreenTest {
 protected:
  void SetUp() override {
    RecordedScreenTest::SetUp();
    platform::test::RecordShellOpens(true);
    platform::test::TakeShellOpens();
    ASSERT_EQ(platform::ChangeWindowMode(0), 0);
  }
  void TearDown() override {
    platform::test::RecordShellOpens(false);
    RecordedScreenTest::TearDown();
  }
  Opens LinkPageOpened() const { return {{"xdg-open", Directory() + "/data/kame2go/kame2go.html"}}; }

  // Whether the message pump goes on while the window is inactive. Should it
  // wait instead, a window close two seconds later ends the wait.
  static bool KeepsRunningWhileInactive() {
    platform::test::InjectFocus(false);
    std::mutex mutex;
    std::condition_variable done;
    bool returned = false;
    std::thread closer([&] {
      std::unique_lock<std::mutex> lock(mutex);
      // The predicate also covers a pump that returns before this wait begins, when the
      // notification alone would be missed.
      if (!done.wait_for(lock, std::chrono::seconds(2), [&] { return returned; })) {
        platform::test::InjectWindowClose();
      }
    });
    const int result = platform::ProcessMessages();
    {
      std::lock_guard<std::mutex> lock(mutex);
      returned = true;
    }
    done.notify_one();
    // The thread uses this function's locals by reference, so it has to finish before they go
    // away.
    closer.join();
    return result == 0;
  }
};

TEST_F(EndingTest, BackReturnsMinus1AfterTheFadeOut) {
  UseGameMusic();
  ClickAfterFrame(1, kBackX, kBackY);
  EXPECT_EQ(RunEnding(), -1);
  // A click scripted after frame 1 takes effect in frame 3, which leaves 24 more frames for the
  // fade out.
  ASSERT_EQ(Frames().size(), 27u);
  EXPECT_EQ(Frames().back().brightness, -4);
  EXPECT_TRUE(platform::test::TakeShellOpens().empty());
  EXPECT_EQ(platform::GetWindowMode(), 0);
  EXPECT_STREQ(GMusicState.lastPath, "data/wav/bgm_08.mid");
}

TEST_F(EndingTest, TheLinkOpensThePageInAWindowAndEndsInThatFrame) {
  ClickAfterFrame(1, kLinkX, kLinkY);
  EXPECT_EQ(RunEnding(), -99);
  EXPECT_EQ(Frames().size(), 3u);  // clicked in frame 3, no fade out
  EXPECT_EQ(platform::test::TakeShellOpens(), LinkPageOpened());
  EXPECT_EQ(platform::GetWindowMode(), 1);
  EXPECT_TRUE(KeepsRunningWhileInactive());
}

TEST_F(EndingTest, TheLinkDuringTheFadeOutAfterBackOpensThePageAndReturnsMinus1) {
  ClickAfterFrame(1, kBackX, kBackY);
  ClickAfterFrame(15, kLinkX, kLinkY);
  EXPECT_EQ(RunEnding(), -1);
  // The click after frame 15 acts in frame 17 and cuts the fade short, 10 frames before the usual
  // 27.
  EXPECT_EQ(Frames().size(), 17u);
  EXPECT_EQ(platform::test::TakeShellOpens(), LinkPageOpened());
  // Window mode and keep-running stay as the link left them.
  EXPECT_EQ(platform::GetWindowMode(), 1);
  EXPECT_TRUE(KeepsRunningWhileInactive());
}

TEST_F(EndingTest, ACloseReturnsMinus99) {
  AfterFrame(30, [] { platform::test::InjectWindowClose(); });
  EXPECT_EQ(RunEnding(), -99);
  EXPECT_EQ(Frames().size(), 30u);
  EXPECT_TRUE(platform::test::TakeShellOpens().empty());
}

TEST_F(EndingTest, BackgroundAndButtonsShowTheirCells) {
  AfterFrame(14, [] { platform::test::InjectWindowClose(); });
  EXPECT_EQ(RunEnding(), -99);
  ASSERT_EQ(Frames().size(), 14u);
  const auto& shown = Frames().back().pixels;
  const auto cells = DrawnCells("ending/button.bmp", 4, 2, 272, 48);
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(Region(shown, 368, 384, 272, 48), cells[1]);
  EXPECT_EQ(Region(shown, 368, 432, 272, 48), cells[3]);
  // Only the rows above 384 are compared, because the buttons cover part of the picture below.
  EXPECT_EQ(Region(shown, 0, 0, 640, 384), Region(DrawnPicture("ending/ed_01.bmp"), 0, 0, 640, 384));
}

TEST_F(EndingTest, LeavingFreesPicturesAndButtonsAndMissingOnesNoOtherSlot) {
  TakeSlotTraffic();
  ClickAfterFrame(1, kBackX, kBackY);
  EXPECT_EQ(RunEnding(), -1);
  const SlotTraffic traffic = TakeSlotTraffic();
  EXPECT_EQ(traffic.loaded.size(), 2u);
  EXPECT_TRUE(traffic.stillLoaded.empty());
  // Drops the first run's back click, so that only the link click drives the second run.
  ClearScript();
  const int kept = UseArchiveWithoutScreens();
  ClickAfterFrame(1, kLinkX, kLinkY);
  EXPECT_EQ(RunEnding(), -99);
  // With the pictures missing, leaving must not free a slot that the scene never loaded.
  EXPECT_TRUE(SlotUsed(kept));
}

}  // namespace
