// The start-up dialog driven by injected events, before the library starts:
// the help text after each step and the value the dialog ends with.
#include "game/main/start_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog_test_seams.h"
#include "platform/input_test_seams.h"
#include "platform/sjis_text.h"
#include "platform/test_seams.h"
#include "resources/bitmaps.h"

namespace {

// The texts as the player reads them.
const std::string kOpeningText = "右のボタンから選択してください。";
// Texts 0, 1 and 2 belong to buttons 1002, 1003 and 1004: full screen, window and quit. Text 3,
// the advice to close other applications, is shown over the background once a button's text has
// been shown.
const std::string kHelpTexts[] = {
    "全画面表示でゲームがスタートします。",
    "ウィンドウ画面（640×480）でゲームがスタートします。\n"
    "画面のプロパティーがハイカラー（１６ビットカラー）でない場合は実行できない時があります。",
    "プログラムを終了します。",
    "本ゲームをプレイする際は、他のアプリケーションソフトはなるべく動作させないでください。"
    "他のアプリケーションソフトを動作させた場合、ゲームが正常に動作しない可能性があります。",
};
// A negative index, kOpening, stands for the text the box holds before anything has changed it.
const std::string& Text(int index) { return index < 0 ? kOpeningText : kHelpTexts[index]; }
constexpr int kOpening = -1;

// The items' places in the dialog's template.
enum Place { k1002 = 0, kPicture = 1, k1003 = 2, k1004 = 3, kHelpBox = 6, kBackground = 100 };

// A point over the place: the middle of an item, or the bare dialog just
// left of button 1002.
struct Point {
  int x, y;
};
// The rectangles are read without a check, so this may run only while the dialog is open.
Point PointOver(Place place) {
  if (place == kBackground) {
    const auto button = platform::test::DialogItemRect(k1002);
    return {button->x - 4, button->y + button->height / 2};
  }
  const auto rect = platform::test::DialogItemRect(place);
  return {rect->x + rect->width / 2, rect->y + rect->height / 2};
}

using Step = std::function<void()>;

// Returns the action instead of doing it. The case table is built before a dialog exists, so the
// place is looked up only when the step runs.
Step Move(Place place) {
  return [place] {
    const Point p = PointOver(place);
    platform::test::InjectMouseMotion(p.x, p.y);
  };
}
Step Press(Place place) {
  return [place] {
    const Point p = PointOver(place);
    platform::test::InjectMouseButton(SDL_BUTTON_LEFT, true, p.x, p.y);
  };
}
Step Release(Place place) {
  return [place] {
    const Point p = PointOver(place);
    platform::test::InjectMouseButton(SDL_BUTTON_LEFT, false, p.x, p.y);
  };
}
// All three events go in during one turn, so the text for the mouse over the button is never
// recorded: the click cases list the opening text alone.
Step Click(Place place) {
  return [place] {
    Move(place)();
    Press(place)();
    Release(place)();
  };
}
Step Tap(SDL_Scancode key, Uint16 modifiers = KMOD_NONE) {
  return [key, modifiers] {
    platform::test::InjectKey(key, true, modifiers);
    platform::test::InjectKey(key, false, modifiers);
  };
}
Step CloseBox() {
  return [] { platform::test::InjectWindowClose(); };
}

struct DialogRun {
  std::vector<std::string> texts;  // on opening, then after each step
  std::optional<int> end;          // none: still open after the steps
};

// Runs the dialog, one step a turn of its loop; when the steps leave it
// open, closes it.
DialogRun RunStartDialog(const std::vector<Step>& steps) {
  DialogRun run;
  std::size_t turn = 0;
  bool closed_here = false;
  // The hook runs once a turn and records the text before it injects the next step. Entry 0 is
  // therefore the opening text, and entry n shows the effect of step n.
  platform::test::SetDialogPumpHook([&] {
    // The dialog holds its text in Shift-JIS, while the expected texts are UTF-8.
    run.texts.push_back(platform::SjisToUtf8(platform::test::DialogItemText(1006).c_str()));
    if (turn < steps.size()) {
      steps[turn]();
    } else if (!closed_here) {
      // Set before the close is injected, so that later turns don't send a second one and the
      // result can be told from a step's own.
      closed_here = true;
      platform::test::InjectWindowClose();
    }
    ++turn;
  });
  const int result = ShowStartDialog(0);
  // The hook refers to locals of this function and must not outlive them.
  platform::test::SetDialogPumpHook(nullptr);
  if (closed_here) {
    // This -1 comes from the closing above and not from a step, so end stays empty. That keeps
    // "still open" apart from a case that quits with -1 itself.
    EXPECT_EQ(result, -1) << "the close box quits";
  } else {
    run.end = result;
  }
  return run;
}

struct Case {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  std::vector<Step> steps;
  // One entry for the opening and one for each step that leaves the dialog open. A step that ends
  // it adds none: Tab and then Enter give {kOpening, 1}.
  std::vector<int> texts;  // help text indexes, kOpening for the box's own text
  std::optional<int> end;
};

class StartDialogTest : public ::testing::TestWithParam<Case> {};

TEST_P(StartDialogTest, ShowsHelpTextsAndEndsAsChosen) {
  const Case& c = GetParam();
  const DialogRun run = RunStartDialog(c.steps);
  std::vector<std::string> expected;
  for (const int index : c.texts) expected.push_back(Text(index));
  EXPECT_EQ(run.texts, expected);
  EXPECT_EQ(run.end, c.end);
}

// The dialog ends with 0 for full screen, 1 for a window and -1 for quitting. Focus starts on
// 1002, so three Tabs show texts 1, 2 and 0, and Shift+Tab goes straight to 1004. Over the
// background the opening text stays until a button's text has been shown; after that it changes to
// text 3. A button pressed and left keeps its text, 1, and chooses nothing when released outside;
// a release over a button without a press on it does nothing either.
INSTANTIATE_TEST_SUITE_P(
    Sequences, StartDialogTest,
    ::testing::Values(
        Case{"OpeningKeepsTheBoxesOwnText", {}, {kOpening}, std::nullopt},
        Case{"BackgroundRightAfterOpening", {Move(kBackground)}, {kOpening, kOpening}, std::nullopt},
        Case{"Over1003ThenTheBackground", {Move(k1003), Move(kBackground)}, {kOpening, 1, 3}, std::nullopt},
        Case{"TheHelpBoxAndThePictureAreTheBackground",
             {Move(k1004), Move(kHelpBox), Move(k1003), Move(kPicture)},
             {kOpening, 2, 3, 1, 3},
             std::nullopt},
        Case{"MouseOver1002AfterOpening", {Move(k1002)}, {kOpening, 0}, std::nullopt},
        Case{"TabTo1004ThenOnTo1002",
             {Tap(SDL_SCANCODE_TAB), Tap(SDL_SCANCODE_TAB), Tap(SDL_SCANCODE_TAB)},
             {kOpening, 1, 2, 0},
             std::nullopt},
        Case{"ShiftTabGoesBackTo1004", {Tap(SDL_SCANCODE_TAB, KMOD_LSHIFT)}, {kOpening, 2}, std::nullopt},
        Case{"EscDoesNothing", {Tap(SDL_SCANCODE_ESCAPE)}, {kOpening, kOpening}, std::nullopt},
        Case{"CloseBoxQuits", {CloseBox()}, {kOpening}, -1},
        Case{"AltF4Quits", {Tap(SDL_SCANCODE_F4, KMOD_LALT)}, {kOpening}, -1},
        Case{"F4WithoutAltDoesNothing", {Tap(SDL_SCANCODE_F4)}, {kOpening, kOpening}, std::nullopt},
        Case{"Click1002ForFullScreen", {Click(k1002)}, {kOpening}, 0},
        Case{"Click1003ForAWindow", {Click(k1003)}, {kOpening}, 1},
        Case{"Click1004ToQuit", {Click(k1004)}, {kOpening}, -1},
        Case{"EnterOnTheFirstFocus", {Tap(SDL_SCANCODE_RETURN)}, {kOpening}, 0},
        Case{"EnterAfterTab", {Tap(SDL_SCANCODE_TAB), Tap(SDL_SCANCODE_RETURN)}, {kOpening, 1}, 1},
        Case{"SpaceOnTheFocusedButton",
             {Tap(SDL_SCANCODE_TAB), Tap(SDL_SCANCODE_TAB), Tap(SDL_SCANCODE_SPACE)},
             {kOpening, 1, 2},
             -1},
        Case{"PressOn1003ReleasedOutside",
             {Move(k1003), Press(k1003), Move(kBackground), Release(kBackground)},
             {kOpening, 1, 1, 1, 1},
             std::nullopt},
        Case{"PressOnTheBackgroundThenReleaseOverAButton",
             {Move(kBackground), Press(kBackground), Release(k1003)},
             {kOpening, kOpening, kOpening, kOpening},
             std::nullopt}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Each run opens alike, whatever an earlier run saw.
TEST(StartDialog, ASecondRunOpensLikeTheFirst) {
  EXPECT_EQ(RunStartDialog({Click(k1003)}).end, 1);
  // The first run left with the mouse over 1003. Neither its text nor its focus may carry over, so
  // Tab again begins from 1002.
  const DialogRun again = RunStartDialog({Tap(SDL_SCANCODE_TAB), Tap(SDL_SCANCODE_TAB), Tap(SDL_SCANCODE_TAB)});
  EXPECT_EQ(again.texts, (std::vector<std::string>{kOpeningText, Text(1), Text(2), Text(0)}));
}

// The picture beside the buttons is bitmap 104 at its own size.
TEST(StartDialog, ShowsItsPicture) {
  platform::test::DialogPixels shown;
  std::optional<platform::test::DialogRect> place;
  // Pixels and place are copied while the dialog is open, then the hook closes it; the comparison
  // runs on the copies after the dialog has returned.
  platform::test::SetDialogPumpHook([&] {
    shown = platform::test::DialogWindowPixels();
    place = platform::test::DialogItemRect(kPicture);
    platform::test::InjectWindowClose();
  });
  EXPECT_EQ(ShowStartDialog(0), -1);
  platform::test::SetDialogPumpHook(nullptr);
  const resources::BitmapImage* picture = resources::FindBitmapResource(104);
  ASSERT_NE(picture, nullptr);
  ASSERT_TRUE(place.has_value());
  // Both bounds must hold before the loops, which index the copied pixels without a check.
  ASSERT_LE(place->x + picture->width, shown.width);
  ASSERT_LE(place->y + picture->height, shown.height);
  int differing = 0;
  for (int y = 0; y < picture->height; ++y) {
    for (int x = 0; x < picture->width; ++x) {
      const std::uint32_t argb = picture->argb[y * picture->width + x];
      // Keeps the top 5, 6 and 5 bits of red, green and blue. For 0xFF8040C0 that is 0x8000 |
      // 0x0200 | 0x0018 = 0x8218.
      const std::uint16_t expected =
          static_cast<std::uint16_t>(((argb >> 8) & 0xF800) | ((argb >> 5) & 0x07E0) | ((argb >> 3) & 0x001F));
      // Rows are as long as the window here but as long as the picture in argb. One pixel is
      // compared with one pixel, so a scaled picture would differ.
      if (shown.rgb565[static_cast<std::size_t>((place->y + y) * shown.width + place->x + x)] != expected) {
        ++differing;
      }
    }
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
