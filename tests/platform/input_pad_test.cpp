/*
 * Checks the bit mask in which GetPadState joins the keyboard with the first joypad. The keyboard
 * tests inject key events, while the joystick tests attach a virtual SDL device, set its buttons,
 * axes and hat, and pump before reading. Directions take the low four bits and buttons start at
 * 0x10, whichever device they come from. Plugging and unplugging during a run is covered as well,
 * including a second joypad taking the place of the first.
 */
#include "platform/input_pad.h"

#include "platform/input_test_seams.h"
#include "tests/platform/input_fixture.h"

namespace {

using platform::GetPadState;
using platform::test::InjectKey;

// A key and the pad bit it sets; the arrows and the keypad digits share the four direction bits.
struct PadKeyCase {
  const char* name;
  SDL_Scancode scancode;
  int bit;
};

const PadKeyCase kPadKeys[] = {
    {"Down", SDL_SCANCODE_DOWN, 0x1},    {"keypad 2", SDL_SCANCODE_KP_2, 0x1},
    {"Left", SDL_SCANCODE_LEFT, 0x2},    {"keypad 4", SDL_SCANCODE_KP_4, 0x2},
    {"Right", SDL_SCANCODE_RIGHT, 0x4},  {"keypad 6", SDL_SCANCODE_KP_6, 0x4},
    {"Up", SDL_SCANCODE_UP, 0x8},        {"keypad 8", SDL_SCANCODE_KP_8, 0x8},
    {"Z", SDL_SCANCODE_Z, 0x10},         {"X", SDL_SCANCODE_X, 0x20},
    {"C", SDL_SCANCODE_C, 0x40},         {"A", SDL_SCANCODE_A, 0x80},
    {"S", SDL_SCANCODE_S, 0x100},        {"D", SDL_SCANCODE_D, 0x200},
    {"Q", SDL_SCANCODE_Q, 0x400},        {"W", SDL_SCANCODE_W, 0x800},
    {"Esc", SDL_SCANCODE_ESCAPE, 0x1000}, {"Space", SDL_SCANCODE_SPACE, 0x2000},
};

using PadKeyboardTest = StartedLibrary;

TEST_F(PadKeyboardTest, EachKeySetsItsBitWhileHeld) {
  for (const PadKeyCase& key : kPadKeys) {
    SCOPED_TRACE(key.name);
    InjectKey(key.scancode, true);
    Pump();
    EXPECT_EQ(GetPadState(), key.bit);
    InjectKey(key.scancode, false);
    Pump();
    EXPECT_EQ(GetPadState(), 0);
  }
}

// Left, keypad 8 and Space give 0x2 + 0x8 + 0x2000 = 0x200A; Return, E and keypad 5 must add
// nothing to it.
TEST_F(PadKeyboardTest, HeldKeysCombineAndOtherKeysSetNothing) {
  InjectKey(SDL_SCANCODE_LEFT, true);
  InjectKey(SDL_SCANCODE_KP_8, true);
  InjectKey(SDL_SCANCODE_SPACE, true);
  InjectKey(SDL_SCANCODE_RETURN, true);
  InjectKey(SDL_SCANCODE_E, true);
  InjectKey(SDL_SCANCODE_KP_5, true);
  Pump();
  EXPECT_EQ(GetPadState(), 0x2 | 0x8 | 0x2000);
  // The arrow and the keypad key of one direction: the bit stays while either is held.
  InjectKey(SDL_SCANCODE_KP_4, true);
  // Released after keypad 4 went down, so 0x2 now rests on the keypad key alone.
  InjectKey(SDL_SCANCODE_LEFT, false);
  Pump();
  EXPECT_EQ(GetPadState(), 0x2 | 0x8 | 0x2000);
}

// A virtual joystick, plugged in after the library started.
class PadJoystickTest : public StartedLibrary {
 protected:
  // The library starts first and the device is attached afterwards, so the joypad has to be
  // noticed while the library runs. TearDown goes the opposite way and detaches the device before
  // the library ends.
  void SetUp() override {
    StartedLibrary::SetUp();
    Plug();
  }
  void TearDown() override {
    Unplug();
    StartedLibrary::TearDown();
  }

  // Attaches a device with 2 axes, 24 buttons and 1 hat. The test opens it as well, because SDL
  // sets virtual inputs through an open joystick; the pump lets the library notice the device.
  void Plug() {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 24, 1);
    ASSERT_GE(index, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(index);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    Pump();
  }

  // Does nothing when no device is plugged in, so a test may unplug in its body and TearDown may
  // call this again.
  void Unplug() {
    if (joystick_ == nullptr) return;
    // Read before the close, after which the pointer may no longer be used. Device indices shift
    // as joysticks come and go, so the loop below finds the device by this id instead of by the
    // index it was attached at.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
      if (SDL_JoystickGetDeviceInstanceID(index) == id) SDL_JoystickDetachVirtual(index);
    }
    Pump();
  }

  SDL_Joystick* joystick_ = nullptr;
};

// Button 1 gives 0x10, button 3 gives 0x40 and button 24 gives 0x10 << 23 = 0x8000000, which still
// fits a positive int.
TEST_F(PadJoystickTest, ButtonNSetsTheBitTenShiftedByNMinusOne) {
  for (int n = 1; n <= 24; ++n) {
    SCOPED_TRACE(n);
    ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick_, n - 1, SDL_PRESSED), 0);
    Pump();
    EXPECT_EQ(GetPadState(), 0x10 << (n - 1));
    SDL_JoystickSetVirtualButton(joystick_, n - 1, SDL_RELEASED);
    Pump();
    EXPECT_EQ(GetPadState(), 0);
  }
}

// Half way is 16384 of 32768: that value gives a direction and 16383 gives none, on either side.
// Axis 0 is left and right; on axis 1 negative values mean up.
TEST_F(PadJoystickTest, StickPushedHalfWayOrMoreGivesADirection) {
  struct StickCase {
    int axis;
    Sint16 value;
    int bits;
  };
  const StickCase cases[] = {
      {0, -32768, 0x2}, {0, 32767, 0x4}, {1, -32768, 0x8}, {1, 32767, 0x1},
      {0, -16384, 0x2}, {0, 16384, 0x4}, {0, -16383, 0},   {1, 16383, 0},
      {1, 3000, 0},     {0, 0, 0},
  };
  for (const StickCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "axis " << c.axis << " at " << c.value);
    SDL_JoystickSetVirtualAxis(joystick_, c.axis, c.value);
    Pump();
    EXPECT_EQ(GetPadState(), c.bits);
    // Centres the axis again, or its direction would add to the next case when that one moves the
    // other axis.
    SDL_JoystickSetVirtualAxis(joystick_, c.axis, 0);
    Pump();
  }
}

TEST_F(PadJoystickTest, HatGivesDirectionsDiagonalsIncluded) {
  const struct {
    Uint8 hat;
    int bits;
  } cases[] = {{SDL_HAT_DOWN, 0x1}, {SDL_HAT_LEFT, 0x2},       {SDL_HAT_RIGHT, 0x4},
               {SDL_HAT_UP, 0x8},   {SDL_HAT_LEFTUP, 0x2 | 0x8}, {SDL_HAT_RIGHTDOWN, 0x4 | 0x1},
               {SDL_HAT_CENTERED, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.hat));
    SDL_JoystickSetVirtualHat(joystick_, 0, c.hat);
    Pump();
    EXPECT_EQ(GetPadState(), c.bits);
  }
}

// Button 10 gives 0x10 << 9 = 0x2000, the same bit as Space, and Z and Right add 0x10 and 0x4.
TEST_F(PadJoystickTest, JoystickAndKeyboardCombine) {
  SDL_JoystickSetVirtualButton(joystick_, 9, SDL_PRESSED);  // button 10: fire
  InjectKey(SDL_SCANCODE_Z, true);
  InjectKey(SDL_SCANCODE_RIGHT, true);
  Pump();
  EXPECT_EQ(GetPadState(), 0x2000 | 0x10 | 0x4);
}

TEST_F(PadJoystickTest, UnpluggedJoypadReadsNothingAndAReplugWorks) {
  SDL_JoystickSetVirtualButton(joystick_, 0, SDL_PRESSED);
  Pump();
  ASSERT_EQ(GetPadState(), 0x10);
  Unplug();
  EXPECT_EQ(GetPadState(), 0);
  Plug();
  // A different button from the one held before the unplugging, so 0x40 cannot be a leftover of
  // the earlier 0x10.
  SDL_JoystickSetVirtualButton(joystick_, 2, SDL_PRESSED);
  Pump();
  EXPECT_EQ(GetPadState(), 0x40);
}

TEST_F(PadJoystickTest, SecondJoystickTakesOverWhenTheFirstIsUnplugged) {
  const int second_index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 24, 1);
  ASSERT_GE(second_index, 0);
  SDL_Joystick* second = SDL_JoystickOpen(second_index);
  ASSERT_NE(second, nullptr);
  Pump();
  // Held from here on, so that its bit, 0x10 << 3 = 0x80, shows up once this joystick has become
  // the first.
  SDL_JoystickSetVirtualButton(second, 3, SDL_PRESSED);
  Pump();
  EXPECT_EQ(GetPadState(), 0) << "only joypad 1 counts";
  Unplug();
  SDL_JoystickUpdate();
  EXPECT_EQ(GetPadState(), 0x80);
  const SDL_JoystickID id = SDL_JoystickInstanceID(second);
  SDL_JoystickClose(second);
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (SDL_JoystickGetDeviceInstanceID(index) == id) SDL_JoystickDetachVirtual(index);
  }
  Pump();
  EXPECT_EQ(GetPadState(), 0);
}

}  // namespace
