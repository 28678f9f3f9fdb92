// Scripted input: rules fired by trace lines queue their steps, which run
// one after another at the main thread's message pumps.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/input_keyboard.h"
#include "platform/input_mouse.h"
#include "platform/input_test_seams.h"
#include "platform/input_text.h"
#include "platform/keys.h"
#include "platform/messages.h"
#include "platform/test_input_script.h"
#include "platform/test_trace.h"
#include "tests/platform/input_fixture.h"

namespace {

std::string ScriptFile(const std::string& text) {
  const std::string path = testing::TempDir() + "scripted_input_test.txt";
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // its path is used. Binary mode keeps the bytes exactly as given. Each call overwrites the same
  // file.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

bool Load(const std::string& text) { return platform::test::LoadInputScript(ScriptFile(text).c_str()); }

using ScriptedInput = StartedLibrary;

TEST_F(ScriptedInput, WaitsCountPumpsAndATapHoldsTheKeyForOne) {
  ASSERT_TRUE(Load("on go: wait 2; tap Return\n"));
  // The trace line only queues the steps; nothing happens to the key before the first Pump.
  platform::test::Trace("go");
  std::vector<int> held;
  for (int pump = 0; pump < 5; ++pump) {
    Pump();
    held.push_back(platform::CheckKeyHeld(platform::kKeyReturn));
  }
  // Pumps 1 and 2 are used up by the wait, pump 3 presses the key and pump 4 releases it.
  EXPECT_EQ(held, (std::vector<int>{0, 0, 1, 0, 0}));
}

TEST_F(ScriptedInput, AClickMovesToTheScreenPixelThenPressesAndReleases) {
  // A scaled window: the step still names the screen's pixel.
  platform::test::ResizeWindow(1280, 960);
  ASSERT_TRUE(Load("on go: click 100 200\n"));
  platform::test::Trace("go");
  std::vector<int> buttons;
  for (int pump = 0; pump < 4; ++pump) {
    Pump();
    buttons.push_back(platform::GetMouseButtons());
  }
  // One step a pump: the move, the press, the release, then nothing.
  EXPECT_EQ(buttons, (std::vector<int>{0, platform::kMouseLeft, 0, 0}));
  int x = 0;
  int y = 0;
  platform::GetMousePosition(&x, &y);
  // At twice the size, the window's own point would be (200, 400); the mouse must still report the
  // screen's pixel.
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 200);
}

TEST_F(ScriptedInput, RulesFireOnEveryLineThatBeginsWithTheirPrefixOrOnTheKthOnly) {
  ASSERT_TRUE(Load("# typed in firing order\non hit: type a\non hit #2: type b\n\non miss #1: type c\n"));
  for (const char* line : {"hit one", "hit two", "a hit", "hit three", "missed", "miss"}) {
    platform::test::Trace("%s", line);
  }
  Pump();
  std::string typed;
  for (int c = platform::TakeTypedChar(); c != 0; c = platform::TakeTypedChar()) typed += static_cast<char>(c);
  // "hit one" types a, "hit two" types a and then b as the second match, and "hit three" types a.
  // "a hit" does not begin with the prefix. "missed" does begin with "miss" and takes its first
  // match, so the later "miss" types nothing. A single pump runs all of these steps.
  EXPECT_EQ(typed, "aabac");
}

TEST_F(ScriptedInput, LongTextIsTypedWhole) {
  // More than one text event holds, the first event's room ending inside
  // the first "あ" (three bytes in UTF-8, two in Shift-JIS).
  const std::string ascii = "pass code 0123456789 ABCDEFGH";
  // The test rests on this length: with another one, the split might fall between characters and
  // prove nothing.
  ASSERT_EQ(ascii.size(), 29u);
  ASSERT_TRUE(Load("on go: type " + ascii + "\xe3\x81\x82\xe3\x81\x82 end\n"));
  platform::test::Trace("go");
  Pump();
  std::string typed;
  for (int c = platform::TakeTypedChar(); c != 0; c = platform::TakeTypedChar()) typed += static_cast<char>(c);
  EXPECT_EQ(typed, ascii + "\x82\xa0\x82\xa0 end");
}

TEST_F(ScriptedInput, ACloseStepClosesTheWindow) {
  ASSERT_TRUE(Load("on go: close\n"));
  platform::test::Trace("go");
  // ProcessMessages is called directly because its result matters: the same call that runs the
  // step must already report the close.
  EXPECT_EQ(platform::ProcessMessages(), -1);
}

TEST(InputScript, ALineThatIsNoRuleRefusesTheScript) {
  const char* const bad[] = {
      "go: tap Return",       "on go tap Return",  "on : tap Return",  "on go:",
      "on go: tap NoSuchKey", "on go: wait -1",    "on go: wait x",    "on go: key Return sideways",
      "on go: click 10",      "on go: mouse 10 y", "on go: close now", "on go: jump",
      "on go #0: tap Return",
  };
  // A good rule stands before each bad line, so one bad line must refuse the whole script, even
  // when the rest is valid.
  for (const char* line : bad) EXPECT_FALSE(Load(std::string("on fine: tap Tab\n") + line + "\n")) << line;
  EXPECT_FALSE(platform::test::LoadInputScript((testing::TempDir() + "no_such_script.txt").c_str()));
}

}  // namespace
