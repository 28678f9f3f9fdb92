#include "media/buttons.h"

#include <gtest/gtest.h>

#include <utility>

#include "media/fade.h"
#include "media/game_links.h"
#include "media/image_slots.h"
#include "media/sound_slots.h"
#include "media_fixture.h"
#include "platform/input_test_seams.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/color.h"
#include "platform/shapes.h"
#include "platform/test_seams.h"

namespace {

// Button cells: 0 white, 1 red, 2 green, 3 blue, each 10 x 10.
class ButtonsTest : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    std::vector<std::vector<std::uint8_t>> pixels(10, std::vector<std::uint8_t>(40));
    for (auto& row : pixels) {
      for (int x = 0; x < 40; ++x) row[x] = static_cast<std::uint8_t>(1 + x / 10);
    }
    AddMember("data\\button.bmp", MakeBmp({{0, 0, 0}, {248, 248, 248}, {248, 0, 0}, {0, 248, 0}, {0, 0, 248}}, pixels));
    AddMember("data\\wav\\choice.wav", MakeWav(400));
    AddMember("data\\wav\\click.wav", MakeWav(400));
    AddMember("data\\wav\\refused.wav", MakeWav(400));
    OpenArchive();
    sheet_ = LoadGDivImage("button.bmp", 4, 4, 1, 10, 10, 1, 0);
    ASSERT_GE(sheet_, 0);
    SoundTable[7] = LoadGSound("wav/choice.wav");
    SoundTable[8] = LoadGSound("wav/click.wav");
    SoundTable[10] = LoadGSound("wav/refused.wav");
    SetFade(0, 255, 0);
  }
  void TearDown() override {
    for (int& entry : SoundTable) entry = -1;
    MediaTest::TearDown();
  }
  // Moves the mouse to (x, y) with the given buttons held and polls once.
  static int Poll(int x, int y, bool left, bool right = false) {
    SetMouse(x, y, left, right);
    return UpdateButtons(nullptr);
  }
  static void SetMouse(int x, int y, bool left, bool right) {
    platform::test::InjectMouseMotion(x, y);
    static bool held_left = false;
    static bool held_right = false;
    if (left != held_left) platform::test::InjectMouseButton(SDL_BUTTON_LEFT, left, x, y);
    if (right != held_right) platform::test::InjectMouseButton(SDL_BUTTON_RIGHT, right, x, y);
    held_left = left;
    held_right = right;
    platform::ProcessMessages();
  }
  static bool Sounding(int entry) { return CheckGSound(SoundTable[entry]) == 1; }
  // The pixel at (x, y) of the buttons drawn alone; for push buttons made of
  // the sheet as (normal 0, pressed 1, hover 2, disabled 3) it names the state.
  static std::uint16_t DrawnAt(int x, int y) {
    platform::ClearDrawScreen();
    DrawButtons();
    return platform::test::BackBufferPixel(x, y);
  }
  static inline const std::uint16_t kNormalFrame = Rgb565(248, 248, 248);
  static inline const std::uint16_t kPressedFrame = Rgb565(248, 0, 0);
  static inline const std::uint16_t kHoverFrame = Rgb565(0, 248, 0);
  int sheet_ = -1;
};

TEST_F(ButtonsTest, HitBoxIncludesTheRightAndBottomEdges) {
  const int b = CreateButton(kButtonPush, 100, 100, 20, 10, 42, sheet_, 0, 1, 2, 3, 0);
  ASSERT_EQ(b, 0);
  Poll(120, 110, false);
  EXPECT_EQ(DrawnAt(105, 105), kHoverFrame);  // the corner is inside
  // A press and release at the first pixel outside, on each axis, clicks nothing.
  for (const auto& [x, y] : {std::pair{121, 110}, {120, 111}, {99, 105}, {105, 99}}) {
    Poll(x, y, true);
    EXPECT_EQ(Poll(x, y, false), -1) << x << ", " << y;
    EXPECT_EQ(DrawnAt(105, 105), kNormalFrame) << x << ", " << y;
  }
  EXPECT_FALSE(Sounding(8));
  Poll(120, 110, true);
  EXPECT_EQ(DrawnAt(105, 105), kPressedFrame);
  EXPECT_EQ(Poll(120, 110, false), 42);
  EXPECT_TRUE(Sounding(8));
}

TEST_F(ButtonsTest, PressOutsideReleaseInsideClicksAndLeavingCancels) {
  CreateButton(kButtonPush, 100, 100, 20, 10, 7, sheet_, 0, 1, 2, -1, 0);
  Poll(50, 50, true);
  Poll(105, 105, true);
  EXPECT_EQ(Poll(105, 105, false), 7);
  Poll(105, 105, true);
  Poll(50, 50, true);
  EXPECT_EQ(Poll(50, 50, false), -1);
  EXPECT_EQ(DrawnAt(105, 105), kNormalFrame);  // the press was cancelled: state 0
}

TEST_F(ButtonsTest, RadioClickDeselectsTheGroupAcrossTheLayer) {
  const int a = CreateButton(kButtonRadio, 0, 0, 10, 10, 1, sheet_, 0, 1, 1, 1, 5);
  const int other_group = CreateButton(kButtonRadio, 0, 50, 10, 10, 9, sheet_, 0, 1, 1, 1, 6);
  SetButtonState(a, kButtonSelected);
  SetButtonState(other_group, kButtonSelected);
  SetButtonLayer();
  CreateButton(kButtonRadio, 100, 0, 10, 10, 2, sheet_, 0, 1, 1, 1, 5);
  Poll(105, 5, true);
  EXPECT_EQ(Poll(105, 5, false), 2);
  EXPECT_TRUE(Sounding(7));
  ClearButtonLayer();
  // a lost its selection, the other group kept its own.
  platform::ClearDrawScreen();
  SetMouse(300, 300, false, false);
  UpdateButtons(nullptr);
  DrawButtons();
  EXPECT_EQ(platform::test::BackBufferPixel(5, 5), Rgb565(248, 248, 248));  // a: back to its normal frame
  EXPECT_EQ(platform::test::BackBufferPixel(5, 55) & 0x7FF, 0);              // the other group: still selected (red)
  EXPECT_EQ(platform::test::BackBufferPixel(105, 5) & 0x7FF, 0);             // b: selected now
}

TEST_F(ButtonsTest, DisabledButtonSoundsUnderTheHeldButton) {
  const int b = CreateButton(kButtonPush, 0, 0, 10, 10, 3, sheet_, 0, 1, 2, 3, 0);
  SetButtonState(b, kButtonDisabled);
  EXPECT_EQ(Poll(5, 5, true), -1);
  EXPECT_TRUE(Sounding(10));
  EXPECT_EQ(Poll(5, 5, false), -1);
  platform::ClearDrawScreen();
  DrawButtons();
  EXPECT_EQ(platform::test::BackBufferPixel(5, 5), Rgb565(0, 0, 248));  // the disabled frame
}

TEST_F(ButtonsTest, DimmingByStateAndTheFadeBrightnessAfterwards) {
  // A radio button whose hover, pressed and selected frames are one cell.
  const int b = CreateButton(kButtonRadio, 0, 0, 10, 10, 1, sheet_, 0, 1, 1, 1, 0);
  struct Case {
    int state;
    int percent;
  } cases[] = {{kButtonNormal, 100}, {kButtonHover, 75}, {kButtonPressed, 85}, {kButtonSelected, 95}};
  for (const Case& c : cases) {
    SetButtonState(b, c.state);
    platform::ClearDrawScreen();
    DrawButtons();
    const int level = 255 * c.percent / 100;
    const int red = c.state == kButtonNormal ? 248 : 248;
    const int expected_red = (red >> 3) * level;
    const std::uint16_t pixel = platform::test::BackBufferPixel(5, 5);
    if (c.state == kButtonNormal) {
      EXPECT_EQ(pixel, Rgb565(248, 248, 248));
    } else {
      // The red cell at the button's brightness, rounded to the nearest step.
      EXPECT_EQ(pixel >> 11, (expected_red + 127) / 255) << c.state;
      EXPECT_EQ(pixel & 0x7FF, 0) << c.state;
    }
  }
  SetFade(0, 128, 0);
  DrawButtons();
  platform::ClearDrawScreen();
  platform::DrawBox(0, 0, 1, 1, platform::GetColor(248, 248, 248), 1);
  EXPECT_EQ(platform::test::BackBufferPixel(0, 0) >> 11, (31 * 128 + 127) / 255);
}

TEST_F(ButtonsTest, OnlyTheLowerOfTwoClickedButtonsReports) {
  const int low = CreateButton(kButtonPush, 0, 0, 10, 10, 1, sheet_, 0, 1, 2, -1, 0);
  const int high = CreateButton(kButtonPush, 0, 0, 10, 10, 2, sheet_, 0, 1, 2, -1, 0);
  Poll(5, 5, true);
  EXPECT_EQ(Poll(5, 5, false), 1);
  EXPECT_EQ(Poll(5, 5, false), 2);  // the higher one still held its pressed state
  (void)low;
  (void)high;
}

TEST_F(ButtonsTest, RightButtonOverASelectedRadioTurnsItToHover) {
  const int b = CreateButton(kButtonRadio, 0, 0, 10, 10, 1, sheet_, 0, 1, 2, 3, 0);
  SetButtonState(b, kButtonSelected);
  Poll(5, 5, false, true);
  EXPECT_EQ(Poll(5, 5, false, false), -1);
  platform::ClearDrawScreen();
  DrawButtons();
  EXPECT_NE(platform::test::BackBufferPixel(5, 5), Rgb565(0, 0, 248));  // not the selected frame
}

TEST_F(ButtonsTest, TableAndSlotLimits) {
  for (int i = 0; i < kButtonSlotCount; ++i) ASSERT_EQ(CreateButton(kButtonPush, 0, 0, 1, 1, i, -1, -1, -1, -1, -1, 0), i);
  EXPECT_EQ(CreateButton(kButtonPush, 0, 0, 1, 1, 99, -1, -1, -1, -1, -1, 0), -1);
  SetButtonLayer();
  EXPECT_EQ(ButtonLayerBase, -1);  // unchanged with every slot used
  DeleteButton(-1);
  EXPECT_EQ(SetButtonState(0, kButtonDisabled), -1);
  EXPECT_EQ(SetButtonState(-1, 0), -1);
  EXPECT_EQ(SetButtonState(32, 0), -1);
  // Slots outside the table are free slots: deleting them deletes nothing.
  ASSERT_EQ(CreateButton(kButtonPush, 0, 0, 10, 10, 5, sheet_, 0, 1, 2, 3, 0), 0);
  DeleteButton(77);
  DeleteButton(-2);
  DeleteButton(32);
  EXPECT_EQ(DrawnAt(5, 5), kNormalFrame);
  EXPECT_EQ(SetButtonState(0, kButtonNormal), 0);
}

}  // namespace
