/*
 * Tests the pass code panel at three depths: editing the text key by key, drawing the text, and
 * the whole panel advanced one frame per call. The editing tests need nothing but a panel record,
 * while the others draw with pictures and a cell sheet that the fixture loads first. Drawing is
 * checked by rendering the expected cells and pictures separately and comparing complete back
 * buffers. Codes typed into the panel come from the PassCode table, and what they unlock shows in
 * the game's shared records, PassLevel and FourthCharacterUnlocked.
 */
#include "game/scenes/pass_code_panel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/main/save_data.h"
#include "media/image_slots.h"
#include "platform/draw_state.h"
#include "platform/input_test_seams.h"
#include "platform/input_text.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/test_seams.h"
#include "select_screen_fixture.h"

namespace {

using platform::kTypedBackspace;
using platform::kTypedDelete;
using platform::kTypedEnter;
using platform::kTypedEscape;
using platform::kTypedLeft;
using platform::kTypedRight;

// The cursor is taken as given, even beyond the end of the text, which one test relies on. The
// timer starts at 0.
PassCodePanel Panel(const char* text, int cursor, int message = kPassMessageEntry) {
  PassCodePanel panel{message, 0, {}, cursor};
  std::snprintf(panel.text, sizeof panel.text, "%s", text);
  return panel;
}

// One key per character, so typed text can be joined with the special key codes by the operator
// below.
std::vector<int> Keys(const std::string& typed) { return std::vector<int>(typed.begin(), typed.end()); }

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The keys go into an empty panel; text and cursor are what must remain after the last one.
struct EditCase {
  const char* name;
  std::vector<int> keys;
  const char* text;
  int cursor;
};

// The cursor stands between characters, from 0 to the length of the text. After "ABC" it is 3;
// left makes it 2, and Backspace then removes the B, leaving "AC" and 1. Delete removes at the
// cursor and does not move it: two lefts from 3 give 1, and the B goes again. Eight characters are
// the limit wherever the cursor is.
TEST(PassCodeEntry, KeystrokesEditTheTextAtTheCursor) {
  const EditCase cases[] = {
      {"small letters become capitals", Keys("ab"), "AB", 2},
      {"digits and capitals", Keys("XY012345"), "XY012345", 8},
      {"a ninth character is ignored", Keys("XY0123456"), "XY012345", 8},
      {"Backspace at the start does nothing", {kTypedBackspace}, "", 0},
      {"Backspace removes the character before the cursor", Keys("ABC") + std::vector<int>{kTypedLeft, kTypedBackspace},
       "AC", 1},
      {"Delete at the end does nothing", Keys("AB") + std::vector<int>{kTypedDelete}, "AB", 2},
      {"Delete removes the character under the cursor",
       Keys("ABC") + std::vector<int>{kTypedLeft, kTypedLeft, kTypedDelete}, "AC", 1},
      {"left stops at the start", Keys("AB") + std::vector<int>{kTypedLeft, kTypedLeft, kTypedLeft}, "AB", 0},
      {"right stops at the end", Keys("AB") + std::vector<int>{kTypedLeft, kTypedRight, kTypedRight, kTypedRight},
       "AB", 2},
      {"inserting mid-text", Keys("AC") + std::vector<int>{kTypedLeft} + Keys("b"), "ABC", 2},
      {"a full text takes nothing mid-text", Keys("AB123456") + std::vector<int>{kTypedLeft} + Keys("7"), "AB123456",
       7},
      {"anything else is ignored", std::vector<int>{'-', ' ', '@', '[', 0x82, 0x60, platform::kTypedUp, kTypedEscape},
       "", 0},
  };
  for (const EditCase& c : cases) {
    PassCodePanel panel = Panel("", 0);
    // An answer of 0 means that no check is asked for; in this test even the ignored keys must
    // give it.
    for (int key : c.keys) EXPECT_EQ(EditPassCodeText(&panel, key), 0) << c.name;
    EXPECT_STREQ(panel.text, c.text) << c.name;
    EXPECT_EQ(panel.cursor, c.cursor) << c.name;
  }
}

TEST(PassCodeEntry, EnterAsksForTheCheckAndLeavesTheText) {
  PassCodePanel panel = Panel("AB12", 4);
  EXPECT_EQ(EditPassCodeText(&panel, kTypedEnter), 1);
  EXPECT_STREQ(panel.text, "AB12");
}

// Cursor 7 in a text of two characters is first set to 2; the C then goes in there and moves it to
// 3.
TEST(PassCodeEntry, ACursorBeyondTheTextIsFirstBroughtToItsEnd) {
  PassCodePanel panel = Panel("AB", 7);
  EditPassCodeText(&panel, 'C');
  EXPECT_STREQ(panel.text, "ABC");
  EXPECT_EQ(panel.cursor, 3);
}

// The screen as the draw leaves it on a black back buffer at full brightness.
std::vector<std::uint16_t> Drawn(const std::function<void()>& draw) {
  // Brightness and background are reset before each capture, so two captures can differ only by
  // what draw did.
  platform::SetDrawBrightness(255, 255, 255);
  platform::ClearDrawScreen();
  draw();
  return platform::test::BackBufferCopy();
}

class PassCodePanelTest : public SelectScreenTest {
 protected:
  void SetUp() override {
    SelectScreenTest::SetUp();
    // Cells 0 to 9 are the digits and 10 to 35 the capitals, so A is 10 and Z is 35. Cell 36 is
    // the cursor on a character and 37 the cursor after the last one.
    sheet_ = LoadGDivImage("chr_sel/PASS_MOJI.bmp", 38, 20, 2, 32, 32, 1, 0);
    ASSERT_NE(sheet_, -1);
    for (int n = 0; n < kPassMessageCount; ++n) {
      // File names count from 1 and the array from 0, so pictures_[8] holds pass_9.bmp.
      pictures_[n] = LoadGImage(("chr_sel/pass_" + std::to_string(n + 1) + ".bmp").c_str(), 1, -1, 0, 0);
      ASSERT_NE(pictures_[n], -1);
    }
  }

  // The cells (x, cell) drawn at y 264, as the test expects them.
  std::vector<std::uint16_t> Cells(const std::vector<std::pair<int, int>>& cells) const {
    return Drawn([&] {
      for (const auto& [x, cell] : cells) DrawGDivImage(cell, x, 264, sheet_, 0);
    });
  }

  // Runs one frame of the panel, editing and drawing together; typed 0 stands for no key. The
  // character chooses whose pass level an accepted code raises.
  int Update(PassCodePanel* panel, int typed, int character = 0) {
    return UpdatePassCodePanel(panel, typed, character, pictures_, sheet_);
  }

  int sheet_ = -1;
  int pictures_[kPassMessageCount] = {};
};

// Place i lies at x 176 + 32 * i for the two letters and 224 + 32 * i for the digits, which leaves
// a gap of 48 pixels between them: place 1 is at 208, place 2 at 288. The cursor takes the x of
// its place and is listed last because it is drawn over the character there.
TEST_F(PassCodePanelTest, TextCellsAndTheCursorAtTheirPlaces) {
  struct Case {
    const char* text;
    int cursor;
    std::vector<std::pair<int, int>> cells;
  } cases[] = {
      {"", 0, {{176, 37}}},
      {"AB12", 4, {{176, 10}, {208, 11}, {288, 1}, {320, 2}, {352, 37}}},
      {"AB12", 1, {{176, 10}, {208, 11}, {288, 1}, {320, 2}, {208, 36}}},
      {"Z9", 0, {{176, 35}, {208, 9}, {176, 36}}},
      {"AB123456", 7, {{176, 10}, {208, 11}, {288, 1}, {320, 2}, {352, 3}, {384, 4}, {416, 5}, {448, 6}, {448, 36}}},
      // A full text has no free place for the end cursor.
      {"AB123456", 8, {{176, 10}, {208, 11}, {288, 1}, {320, 2}, {352, 3}, {384, 4}, {416, 5}, {448, 6}}},
  };
  for (const Case& c : cases) {
    const PassCodePanel panel = Panel(c.text, c.cursor);
    EXPECT_TRUE(Drawn([&] { DrawPassCodeText(panel, sheet_); }) == Cells(c.cells))
        << "'" << c.text << "' cursor " << c.cursor;
  }
}

TEST_F(PassCodePanelTest, EntryMessagesShowTheirPictureAndTheText) {
  PassCodePanel panel = Panel("", 0);
  OpenPassCodePanel(&panel);
  // The small q is typed in a frame of its own and stored as Q, cell 10 + 16 = 26. The frame
  // captured below has no key and must show the stored text with the end cursor in the next place.
  EXPECT_EQ(Update(&panel, 'q'), 0);
  const std::vector<std::uint16_t> expected = Drawn([&] {
    DrawGImage(128, 216, pictures_[0], 0);
    DrawGDivImage(26, 176, 264, sheet_, 0);
    DrawGDivImage(37, 208, 264, sheet_, 0);
  });
  EXPECT_TRUE(Drawn([&] { Update(&panel, 0); }) == expected);
}

TEST_F(PassCodePanelTest, ResultMessagesShowTheirPictureAloneAndTakeNoKeys) {
  PassCodePanel panel = Panel("AB", 2, kPassMessageLevelUp);
  // A countdown that is well under way, so the message does not run out during the two updates
  // here.
  panel.timer = 30;
  const std::vector<std::uint16_t> expected = Drawn([&] { DrawGImage(128, 216, pictures_[8], 0); });
  EXPECT_TRUE(Drawn([&] { Update(&panel, 'C'); }) == expected);
  EXPECT_STREQ(panel.text, "AB");
  EXPECT_EQ(Update(&panel, kTypedEnter), 0);
  EXPECT_EQ(panel.message, kPassMessageLevelUp);
}

TEST_F(PassCodePanelTest, TheOpenPanelStaysAndEveryResultClosesAfterSixtyFrames) {
  PassCodePanel panel = Panel("", 0);
  OpenPassCodePanel(&panel);
  // Far more frames than a result message lasts, to show that the entry message has no countdown.
  for (int frame = 0; frame < 1000; ++frame) Update(&panel, 0);
  EXPECT_EQ(panel.message, kPassMessageEntry);

  // A text that is no code, a code used for the first time, and the same code again when it is
  // already spent.
  for (const char* code : {"AB123456", PassCode[20].code, PassCode[20].code}) {
    OpenPassCodePanel(&panel);
    for (const char* p = code; *p != '\0'; ++p) Update(&panel, *p);
    Update(&panel, kTypedEnter);
    const int message = panel.message;
    EXPECT_NE(message, kPassMessageEntry);
    // The update that took Enter counts as the first of the sixty frames. The message must still
    // stand after 58 more, and the 59th closes it.
    for (int frame = 1; frame < 60; ++frame) {
      EXPECT_EQ(panel.message, message) << "frame " << frame;
      Update(&panel, 0);
    }
    EXPECT_EQ(panel.message, 0);
  }
}

TEST_F(PassCodePanelTest, RefusalsKeepTheEntryLive) {
  PassCodePanel panel = Panel("", 0);
  OpenPassCodePanel(&panel);
  for (char c : std::string("AB12345")) Update(&panel, c);
  Update(&panel, kTypedEnter);
  ASSERT_EQ(panel.message, kPassMessageUnknown);
  // Eight Backspaces in all for seven characters: that empties the text whether or not the first
  // one, pressed while the refusal shows, already edits. A spare one at the start does nothing.
  Update(&panel, kTypedBackspace);
  for (int k = 0; k < 7; ++k) Update(&panel, kTypedBackspace);
  for (const char* p = PassCode[30].code; *p != '\0'; ++p) Update(&panel, *p);
  Update(&panel, kTypedEnter);
  EXPECT_EQ(panel.message, kPassMessageLevelUp);
  EXPECT_EQ(PassLevel[0], 1);
}

TEST_F(PassCodePanelTest, EscClosesAnyMessageAtOnceAndEmptiesTheTypedCharacters) {
  for (int message : {kPassMessageEntry, kPassMessageUsed, kPassMessageFourthCharacter}) {
    PassCodePanel panel = Panel("AB", 2, message);
    // A result gets 45 frames still to run, so only Esc can be what closes it.
    panel.timer = message == kPassMessageEntry ? 0 : 45;
    platform::test::InjectText("Q");
    // Moves the injected Q into the typed characters; without this there would be nothing for Esc
    // to empty, and the check below would prove nothing.
    platform::ProcessMessages();
    Update(&panel, kTypedEscape);
    EXPECT_EQ(panel.message, 0) << "message " << message;
    EXPECT_EQ(platform::TakeTypedChar(), 0) << "message " << message;
  }
}

TEST_F(PassCodePanelTest, OnlyTheFrameOfTheUnlockAnswersOne) {
  // Entries 0 to 3 unlock the fourth character. Entry 2 does so here and also raises the level of
  // character 1; the frame after it answers 0 although the message still stands. Entry 1 then
  // finds the character unlocked, so it works as a mere level code and its Enter answers 0.
  PassCodePanel panel = Panel("", 0);
  OpenPassCodePanel(&panel);
  for (const char* p = PassCode[2].code; *p != '\0'; ++p) EXPECT_EQ(Update(&panel, *p), 0);
  EXPECT_EQ(Update(&panel, kTypedEnter, 1), 1);
  EXPECT_EQ(panel.message, kPassMessageFourthCharacter);
  EXPECT_EQ(FourthCharacterUnlocked, 1);
  EXPECT_EQ(PassLevel[1], 1);
  EXPECT_EQ(Update(&panel, 0, 1), 0);

  OpenPassCodePanel(&panel);
  for (const char* p = PassCode[1].code; *p != '\0'; ++p) Update(&panel, *p);
  EXPECT_EQ(Update(&panel, kTypedEnter, 1), 0) << "the character was unlocked already";
}

}  // namespace
