/*
 * Checks the stream of typed characters that TakeTypedChar hands out one byte at a time. Text
 * events enter it as code page 932 bytes and editing keys as control codes, in the order in which
 * the events came. The tests inject events, pump, and drain the stream to compare it with the
 * bytes expected. They also cover characters that must be dropped, clearing, and a stream filled
 * to kTypedCapacity.
 */
#include "platform/input_text.h"

#include <string>
#include <vector>

#include "platform/input_test_seams.h"
#include "tests/platform/input_fixture.h"
#include "tests/platform/system_fixture.h"

namespace {

using platform::TakeTypedChar;
using platform::test::InjectKey;
using platform::test::InjectText;

// Empties the stream; 0 marks its end and so is never a character.
std::vector<int> TakeAll() {
  std::vector<int> chars;
  for (int c = TakeTypedChar(); c != 0; c = TakeTypedChar()) chars.push_back(c);
  return chars;
}

// The code page 932 bytes of a UTF-8 text, by the system's converter.
std::vector<int> Cp932Bytes(const char* utf8) {
  std::vector<int> bytes;
  // Where char is signed, a byte from 0x80 up would turn negative: half-width ｱ is 0xB1, which
  // must compare as 177 and not as -79.
  for (char c : Cp932(utf8)) bytes.push_back(static_cast<unsigned char>(c));
  return bytes;
}

using TypedTextTest = StartedLibrary;

// One press and two repeats give the code three times, and the release adds nothing.
TEST_F(TypedTextTest, EditingKeysGiveTheirControlCodesOncePerPressAndRepeat) {
  const struct {
    const char* name;
    SDL_Scancode scancode;
    int code;
  } cases[] = {
      {"Backspace", SDL_SCANCODE_BACKSPACE, 8}, {"Enter", SDL_SCANCODE_RETURN, 13},
      {"keypad Enter", SDL_SCANCODE_KP_ENTER, 13}, {"Esc", SDL_SCANCODE_ESCAPE, 27},
      {"Delete", SDL_SCANCODE_DELETE, 16},      {"Left", SDL_SCANCODE_LEFT, 29},
      {"Right", SDL_SCANCODE_RIGHT, 28},        {"Up", SDL_SCANCODE_UP, 30},
      {"Down", SDL_SCANCODE_DOWN, 31},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InjectKey(c.scancode, true);
    InjectKey(c.scancode, true, KMOD_NONE, true);
    InjectKey(c.scancode, true, KMOD_NONE, true);
    InjectKey(c.scancode, false);
    Pump();
    EXPECT_EQ(TakeAll(), std::vector<int>(3, c.code));
  }
}

// Letters and the space come in as text events, so their key events must stay silent or each
// character would be typed twice.
TEST_F(TypedTextTest, OtherKeysTypeNothingByThemselves) {
  for (SDL_Scancode scancode : {SDL_SCANCODE_A, SDL_SCANCODE_TAB, SDL_SCANCODE_LCTRL, SDL_SCANCODE_F4,
                                SDL_SCANCODE_SPACE, SDL_SCANCODE_KP_4}) {
    InjectKey(scancode, true);
    InjectKey(scancode, false);
  }
  Pump();
  EXPECT_EQ(TakeTypedChar(), 0);
}

// The eight values are a, Z, 9 and 8 for Backspace, then one byte for ｱ, two for あ, and 13 for
// Return. Mixing keys with text shows that both share one queue.
TEST_F(TypedTextTest, TextArrivesAsShiftJisInOrderWithTheControlCodes) {
  InjectText("a");
  InjectText("Z9");
  InjectKey(SDL_SCANCODE_BACKSPACE, true);
  InjectText("ｱあ");
  InjectKey(SDL_SCANCODE_RETURN, true);
  Pump();
  std::vector<int> expected = {'a', 'Z', '9', 8};
  for (int byte : Cp932Bytes("ｱあ")) expected.push_back(byte);
  expected.push_back(13);
  ASSERT_EQ(expected.size(), 8u) << "half-width katakana is one byte, hiragana two";
  EXPECT_EQ(TakeAll(), expected);
  EXPECT_EQ(TakeTypedChar(), 0);
}

TEST_F(TypedTextTest, TextOutsideTheCodePageAndControlCharactersAreDropped) {
  // Only the emoji is lost: the x from the same event must still arrive.
  InjectText("\xF0\x9F\x90\xA2x");  // a turtle emoji, then x
  InjectText("\t\x7F");
  Pump();
  EXPECT_EQ(TakeAll(), std::vector<int>{'x'});
}

TEST_F(TypedTextTest, ClearingEmptiesTheStream) {
  InjectText("abc");
  InjectKey(SDL_SCANCODE_ESCAPE, true);
  Pump();
  // Comes after the pump, since events still waiting would otherwise reach the stream once it had
  // been cleared.
  platform::ClearTypedChars();
  EXPECT_EQ(TakeTypedChar(), 0);
  InjectText("d");
  Pump();
  EXPECT_EQ(TakeAll(), std::vector<int>{'d'});
}

// Room is counted in bytes. With one byte left, あ needs two and is dropped whole, since half of it
// would spoil the text, while the b after it still takes the last byte. With two bytes left あ just
// fits.
TEST_F(TypedTextTest, AFullStreamDropsWhatDoesNotFitAndKeepsCharactersWhole) {
  const std::vector<int> a_bytes = Cp932Bytes("あ");
  const struct {
    const char* name;
    int singles;
    const char* then;
    std::vector<int> tail;  // what follows the singles
  } cases[] = {
      {"overflow by singles", platform::kTypedCapacity, "xyz", {}},
      {"a double-byte character with one byte left", platform::kTypedCapacity - 1, "あb", {'b'}},
      {"a double-byte character that just fits", platform::kTypedCapacity - 2, "あ", a_bytes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ClearTypedChars();
    for (int i = 0; i < c.singles; ++i) InjectText("q");
    InjectText(c.then);
    Pump();
    std::vector<int> expected(static_cast<std::size_t>(c.singles), 'q');
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(TakeAll(), expected);
  }
  // After the overflow the stream works as before.
  InjectText("ok");
  Pump();
  EXPECT_EQ(TakeAll(), (std::vector<int>{'o', 'k'}));
}

}  // namespace
