/*
 * Runs the clear screen after a battle to its end and checks what it showed. Keys, clock and
 * window events are scripted before RunBattleClear, which returns only when the screen is over: 1
 * after a key, -99 after the window closes. The recorded frames are examined afterwards, by
 * reading the figures back from one at full brightness or by comparing brightness values, beside
 * checks of picture slots and global state.
 */
#include "game/scenes/battle_clear.h"

#include <gtest/gtest.h>

#include <string>

#include "clear_screen_fixture.h"
#include "game/main/save_data.h"
#include "media/input_poll.h"
#include "media/music.h"
#include "platform/test_seams.h"

namespace {

class BattleClearTest : public ClearScreenTest {
 protected:
  void SetUp() override {
    ClearScreenTest::SetUp();
    CurrentCharacter = 0;
    StopClockAt(0);
  }
  // Runs the screen with a key held from its start and reads its first
  // frame at full brightness.
  ClearScreenReading RunAndRead(int rank, int hit, int life) {
    // A test may call this several times, so what earlier runs scripted is dropped first.
    ClearScript();
    HoldKey(SDL_SCANCODE_Z);
    EXPECT_EQ(RunBattleClear(rank, hit, life), 1);
    const ShownFrame* full = FirstFullFrame();
    if (full == nullptr) {
      ADD_FAILURE() << "no frame at full brightness";
      // ASSERT needs a function returning void, so the failure is added by hand and an empty
      // reading returned.
      return {};
    }
    return ReadClearScreen(full->pixels, CurrentCharacter);
  }
};

TEST_F(BattleClearTest, PlayTimeShowsHoursMinutesAndSecondsWithTheHoursWrappingAtAHundred) {
  struct Case {
    const char* name;
    int ms;
    const char* shown;
  };
  // Milliseconds are dropped, not rounded: 45296789 is 45296 whole seconds, which is 12 hours, 34
  // minutes and 56 seconds.
  const Case cases[] = {
      {"nothing", 0, "00:00:00"},
      {"just under a minute", 59999, "00:00:59"},
      {"just under an hour", 3599999, "00:59:59"},
      {"one hour", 3600000, "01:00:00"},
      {"every digit", 45296789, "12:34:56"},
      {"a hundred hours", 360000000, "00:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StopClockAt(c.ms);
    EXPECT_EQ(RunAndRead(0, 50, 50).time, c.shown);
  }
}

TEST_F(BattleClearTest, PercentagesShowThreeRightAlignedCharactersOfWhichOnlyDigitsDraw) {
  struct Case {
    const char* name;
    int value;
    const char* shown;
  };
  // 1000 is cut to its first three characters, 100; -50 fills all three places, and its undrawn
  // sign leaves a blank.
  const Case cases[] = {
      {"zero", 0, "  0%"},        {"one digit", 5, "  5%"},          {"two digits", 42, " 42%"},
      {"all", 100, "100%"},       {"too long: its first three", 1000, "100%"},
      {"negative: the sign draws nothing", -5, "  5%"}, {"negative, two digits", -50, " 50%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ClearScreenReading shown = RunAndRead(0, c.value, c.value);
    EXPECT_EQ(shown.hit, c.shown);
    EXPECT_EQ(shown.life, c.shown);
  }
}

TEST_F(BattleClearTest, BackgroundFollowsTheCharacterAndTheRankItsCell) {
  for (int rank = 0; rank < kRankCount; ++rank) {
    // Shifted by one from the rank, so that a mix-up of the two can show.
    const int character = (rank + 1) % kCharacterTypeCount;
    SCOPED_TRACE(rank);
    CurrentCharacter = character;
    const ClearScreenReading shown = RunAndRead(rank, 10, 20);
    EXPECT_EQ(shown.rank, rank);
    EXPECT_EQ(shown.hit, " 10%");
    EXPECT_EQ(shown.life, " 20%");
    const ShownFrame* full = FirstFullFrame();
    ASSERT_NE(full, nullptr);
    // Above the numbers the screen is the background alone.
    const auto top = Region(full->pixels, 0, 0, 640, 320);
    for (int other = 0; other < kCharacterTypeCount; ++other) {
      // Compared with every character's background, so the test also fails if two of them look
      // alike in this area.
      const bool same = top == Region(DrawnPicture(BackgroundMember(other)), 0, 0, 640, 320);
      EXPECT_EQ(same, other == character) << "background of " << other;
    }
  }
}

TEST_F(BattleClearTest, KeyHeldFromTheStartAnswersAtOnceAndFadesOutAfterTheFadeIn) {
  UseGameMusic();
  // Both words get a known value so that a change to either during the run is noticed below.
  GInputState.keyWord = 0x2;
  GInputState.changeMask = 0x2;
  HoldKey(SDL_SCANCODE_X);
  EXPECT_EQ(RunBattleClear(2, 90, 90), 1);
  // Brightening by 20 to 260 in 13 frames; the 14th, where the fade in has
  // ended at 255, starts the fade out from 256 by 20, which passes 0 and
  // ends there in a frame that is not shown.
  std::vector<int> expected;
  for (int b = 20; b <= 260; b += 20) expected.push_back(b);
  // Fourteen values, 256 down to -4; the next, -24, is left out. With the 13 of the fade in, 27
  // frames are expected.
  for (int b = 256; b > -20; b -= 20) expected.push_back(b);
  std::vector<int> shown;
  for (const ShownFrame& frame : Frames()) shown.push_back(frame.brightness);
  EXPECT_EQ(shown, expected);
  // Only the pad word is read.
  EXPECT_EQ(GInputState.padWord, 0x20);
  EXPECT_EQ(GInputState.keyWord, 0x2);
  EXPECT_EQ(GInputState.changeMask, 0x2);
  EXPECT_STREQ(GMusicState.lastPath, "data/wav/bgm_07.mid");
  EXPECT_EQ(GMusicState.state, 0);
}

TEST_F(BattleClearTest, WithoutAKeyTheScreenStaysUntilTheWindowCloses) {
  AfterFrame(40, [] { platform::test::InjectWindowClose(); });
  EXPECT_EQ(RunBattleClear(0, 0, 0), -99);
  // Exactly 40 frames: closing the window ends the run without a fade out.
  ASSERT_EQ(Frames().size(), 40u);
  EXPECT_EQ(Frames().back().brightness, 255);
  EXPECT_EQ(GInputState.padWord, 0);
}

TEST_F(BattleClearTest, CloseBeforeTheFirstFrameEndsAfterIt) {
  platform::test::InjectWindowClose();
  EXPECT_EQ(RunBattleClear(0, 0, 0), -99);
  EXPECT_EQ(Frames().size(), 1u);
}

TEST_F(BattleClearTest, LeavingFreesItsThreePictures) {
  // This result is thrown away so that the next call reports the screen's own loads alone.
  TakeSlotTraffic();
  HoldKey(SDL_SCANCODE_Z);
  EXPECT_EQ(RunBattleClear(0, 0, 0), 1);
  const SlotTraffic traffic = TakeSlotTraffic();
  EXPECT_EQ(traffic.loaded.size(), 3u);
  EXPECT_TRUE(traffic.stillLoaded.empty());
}

TEST_F(BattleClearTest, MissingPicturesAndAnUnknownCharacterFreeNoOtherSlot) {
  for (const int character : {0, 4, -1}) {
    SCOPED_TRACE(character);
    // This slot must still be in use after the run: a failed load must not lead the screen to free
    // it on leaving.
    const int kept = UseArchiveWithoutScreens();
    CurrentCharacter = character;
    AfterFrame(3, [] { platform::test::InjectWindowClose(); });
    EXPECT_EQ(RunBattleClear(0, 0, 0), -99);
    EXPECT_EQ(Frames().size(), 3u);
    EXPECT_TRUE(SlotUsed(kept));
    // Each character starts from a fresh fixture; the last SetUp leaves one for the TearDown that
    // GoogleTest runs itself.
    TearDown();
    SetUp();
  }
}

}  // namespace
