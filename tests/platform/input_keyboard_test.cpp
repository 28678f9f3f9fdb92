/*
 * Injects key events into a started library, pumps the messages and asks CheckKeyHeld which codes
 * are down. The tests cover press, repeat and release, codes that belong to no key, the loss of
 * the focus and scancodes beyond SDL's range. The checks come after a pump because an injected
 * event has no effect on the key state before it.
 */
#include "platform/input_keyboard.h"

#include "platform/input_test_seams.h"
#include "platform/keys.h"
#include "platform/test_seams.h"
#include "tests/platform/input_fixture.h"

namespace {

using platform::CheckKeyHeld;
using platform::test::InjectKey;

struct KeyCase {
  const char* name;
  SDL_Scancode scancode;
  int code;
};

// Every key code the game asks about, with the physical key behind it.
const KeyCase kKeys[] = {
    {"Esc", SDL_SCANCODE_ESCAPE, 0x01},          {"Tab", SDL_SCANCODE_TAB, 0x0F},
    {"Return", SDL_SCANCODE_RETURN, 0x1C},       {"left Ctrl", SDL_SCANCODE_LCTRL, 0x1D},
    {"C", SDL_SCANCODE_C, 0x2E},                 {"F3", SDL_SCANCODE_F3, 0x3D},
    {"F4", SDL_SCANCODE_F4, 0x3E},               {"F6", SDL_SCANCODE_F6, 0x40},
    {"F7", SDL_SCANCODE_F7, 0x41},               {"F8", SDL_SCANCODE_F8, 0x42},
    {"F9", SDL_SCANCODE_F9, 0x43},               {"right Ctrl", SDL_SCANCODE_RCTRL, 0x9D},
    {"Print Screen", SDL_SCANCODE_PRINTSCREEN, 0xB7}, {"SysRq", SDL_SCANCODE_SYSREQ, 0xB7},
};

// One entry fewer than kKeys, as Print Screen and SysRq share the code 0xB7.
const int kAllCodes[] = {0x01, 0x0F, 0x1C, 0x1D, 0x2E, 0x3D, 0x3E, 0x40, 0x41, 0x42, 0x43, 0x9D, 0xB7};

using KeyboardTest = StartedLibrary;

TEST_F(KeyboardTest, EachKeyIsHeldByItsCodeAloneUntilReleased) {
  for (const KeyCase& key : kKeys) {
    SCOPED_TRACE(key.name);
    InjectKey(key.scancode, true);
    Pump();
    for (int code : kAllCodes) EXPECT_EQ(CheckKeyHeld(code), code == key.code ? 1 : 0) << "code " << code;
    // A repeat comes as another press with no release before it, and must leave the key held.
    InjectKey(key.scancode, true, KMOD_NONE, true);  // key repeat
    Pump();
    EXPECT_EQ(CheckKeyHeld(key.code), 1);
    InjectKey(key.scancode, false);
    Pump();
    EXPECT_EQ(CheckKeyHeld(key.code), 0);
  }
}

TEST_F(KeyboardTest, CodesOfNoKeyAreNeverHeld) {
  for (const KeyCase& key : kKeys) InjectKey(key.scancode, true);
  // F5 has no entry in kKeys, so 0x3F, between F4's 0x3E and F6's 0x40, has to read 0 even while
  // this key is down.
  InjectKey(SDL_SCANCODE_F5, true);
  Pump();
  for (int code : {0, 0x3F, 0x9C, 0xFF, 0x100, -1, 0x7FFFFFFF}) EXPECT_EQ(CheckKeyHeld(code), 0) << code;
}

TEST_F(KeyboardTest, LosingTheFocusReleasesEveryKey) {
  InjectKey(SDL_SCANCODE_TAB, true);
  InjectKey(SDL_SCANCODE_LCTRL, true);
  Pump();
  ASSERT_EQ(CheckKeyHeld(platform::kKeyTab), 1);
  // Lets the pump go on without the focus; it is set back to false once the focus has returned.
  platform::SetKeepRunningWhileInactive(true);
  platform::test::InjectFocus(false);
  Pump();
  EXPECT_EQ(CheckKeyHeld(platform::kKeyTab), 0);
  EXPECT_EQ(CheckKeyHeld(platform::kKeyLeftControl), 0);
  platform::test::InjectFocus(true);
  Pump();
  platform::SetKeepRunningWhileInactive(false);
}

TEST_F(KeyboardTest, ScancodesOutsideTheTableAreIgnored) {
  // SDL_NUM_SCANCODES is one past the last valid scancode, so this value would index beyond a
  // table of that size.
  InjectKey(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES + 5), true);
  Pump();
  for (int code : kAllCodes) EXPECT_EQ(CheckKeyHeld(code), 0);
}

}  // namespace
