/*
 * Feeds injected keys through the message pump and checks the words that a poll leaves in the
 * global GInputState. Key only changes the library's key state; UpdateGInput then turns it into
 * the key word, pad word and change mask, so a test calls Poll after its key events. SetUp clears
 * the words because they outlive each test.
 */
#include "media/input_poll.h"

#include <gtest/gtest.h>

#include "platform/input_test_seams.h"
#include "platform/library.h"
#include "platform/messages.h"
#include "platform/test_seams.h"

namespace {

class InputPollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::test::UseVirtualClock(0);
    ASSERT_EQ(platform::StartLibrary(), 0);
    ClearGInput();
  }
  void TearDown() override { platform::EndLibrary(); }
  static void Key(SDL_Scancode key, bool down) {
    platform::test::InjectKey(key, down);
    platform::ProcessMessages();
  }
  static void Poll() { UpdateGInput(); }
};

TEST_F(InputPollTest, KeyWordAndChangeMask) {
  Key(SDL_SCANCODE_TAB, true);
  Poll();
  EXPECT_EQ(GInputState.keyWord, kGKeyTab);
  EXPECT_EQ(GInputState.changeMask, kGKeyTab);
  Poll();
  EXPECT_EQ(GInputState.keyWord, kGKeyTab);
  EXPECT_EQ(GInputState.changeMask, 0);
  Key(SDL_SCANCODE_RETURN, true);
  Poll();
  EXPECT_EQ(GInputState.keyWord, kGKeyTab | kGKeyReturn);
  EXPECT_EQ(GInputState.changeMask, kGKeyReturn);
  // Releasing Return with Tab still down puts its bit in the mask, but releasing Tab, the last key
  // held, gives a mask of 0.
  Key(SDL_SCANCODE_RETURN, false);
  Poll();
  EXPECT_EQ(GInputState.changeMask, kGKeyReturn);  // a release while another key is held shows
  Key(SDL_SCANCODE_TAB, false);
  Poll();
  EXPECT_EQ(GInputState.keyWord, 0);
  EXPECT_EQ(GInputState.changeMask, 0);
  EXPECT_EQ(GInputState.previousKeyWord, 0);
}

TEST_F(InputPollTest, CtrlCFromEitherCtrlAndSysRq) {
  struct Case {
    SDL_Scancode first;
    SDL_Scancode second;
    int key_word;
  } cases[] = {
      {SDL_SCANCODE_LCTRL, SDL_SCANCODE_C, kGKeyCtrlC},
      {SDL_SCANCODE_RCTRL, SDL_SCANCODE_C, kGKeyCtrlC},
      {SDL_SCANCODE_LCTRL, SDL_SCANCODE_UNKNOWN, 0},
      {SDL_SCANCODE_C, SDL_SCANCODE_UNKNOWN, 0},
      {SDL_SCANCODE_PRINTSCREEN, SDL_SCANCODE_UNKNOWN, kGKeySysRq},
  };
  for (const Case& c : cases) {
    Key(c.first, true);
    if (c.second != SDL_SCANCODE_UNKNOWN) Key(c.second, true);
    Poll();
    EXPECT_EQ(GInputState.keyWord, c.key_word) << c.first;
    // C alone gives no key word, yet it still sets its bit in the pad word.
    if (c.first == SDL_SCANCODE_C) {
      EXPECT_EQ(GInputState.padWord & 0x40, 0x40);
    }
    // The keys go up and are polled so the next case starts with none held.
    Key(c.first, false);
    if (c.second != SDL_SCANCODE_UNKNOWN) Key(c.second, false);
    Poll();
  }
}

TEST_F(InputPollTest, ClearResetsEveryWord) {
  Key(SDL_SCANCODE_TAB, true);
  Key(SDL_SCANCODE_Z, true);
  Poll();
  EXPECT_EQ(GInputState.padWord & 0x10, 0x10);
  ClearGInput();
  EXPECT_EQ(GInputState.padWord, 0);
  EXPECT_EQ(GInputState.keyWord, 0);
  EXPECT_EQ(GInputState.changeMask, 0);
  EXPECT_EQ(GInputState.previousKeyWord, 0);
}

}  // namespace
