// Modal dialogs under the dummy video driver, driven by injected events from
// the dialog's loop: the layout in dialog units, the messages and their
// order, replaced button procedures, the keys, the mouse, the look, the
// templates that cannot be shown, and the library's start afterwards.
#include "platform/dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/dialog_test_seams.h"
#include "platform/input_keyboard.h"
#include "platform/input_mouse.h"
#include "platform/input_test_seams.h"
#include "platform/input_text.h"
#include "platform/keys.h"
#include "platform/library.h"
#include "platform/messages.h"
#include "platform/sjis_text.h"
#include "platform/test_seams.h"

namespace {

using platform::DialogItem;
using platform::DialogItemKind;
using platform::DialogMessage;

// The three button ids must stay consecutive with every other id outside them: RecordingDialogProc
// ends the dialog for any command from kButtonA to kButtonC.
constexpr int kButtonA = 11;
constexpr int kButtonB = 12;
constexpr int kButtonC = 13;  // no tab stop
constexpr int kText = 21;
// The template's positions of its items.
enum Place { kPlaceA = 0, kPlaceB = 1, kPlaceGroup = 2, kPlaceText = 3, kPlacePicture = 4, kPlaceC = 5 };

// Colours are compared in the 16-bit 565 form because the window's snapshot holds its pixels that
// way.
const std::uint16_t kFace = platform::ColorTo565(0xD4D0C8);
const std::uint16_t kHighlight = platform::ColorTo565(0xFFFFFF);
const std::uint16_t kShadow = platform::ColorTo565(0x808080);
const std::uint16_t kBlack = 0;

// An 8 x 6 picture: red on the left half, blue on the right, its top row
// transparent.
std::vector<std::uint32_t> PicturePixels() {
  // Pixels are 0xAARRGGBB, row after row. The top row has white under an alpha of zero, so a
  // drawing that ignored the alpha would show white there instead of the dialog's face.
  std::vector<std::uint32_t> pixels(8 * 6);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) pixels[y * 8 + x] = y == 0 ? 0x00FFFFFFu : x < 4 ? 0xFFFF0000u : 0xFF0000FFu;
  }
  return pixels;
}
const std::vector<std::uint32_t> kPicturePixels = PicturePixels();
// Holds a bare pointer into kPicturePixels, so that vector has to be defined first and must not be
// resized.
const platform::DialogPicture kPicture{kPicturePixels.data(), 8, 6};

// The items and the template take c_str() pointers to these strings, so they live at namespace
// scope and outlast every dialog.
const std::string kFont = platform::Utf8ToSjis("ＭＳ 明朝");
const std::string kCaption = platform::Utf8ToSjis("試験");
const std::string kGroupText = platform::Utf8ToSjis(" 枠 ");
const std::string kInitialText = platform::Utf8ToSjis("文");

// The order here must match the Place enum, whose values are used as positions in this list. After
// the kind, id, text and picture come x, y, width and height in dialog units, then whether the
// item is a tab stop.
std::vector<DialogItem> Items() {
  return {
      {DialogItemKind::kPushButton, kButtonA, "A", nullptr, 4, 4, 40, 14, true},
      {DialogItemKind::kPushButton, kButtonB, "B", nullptr, 50, 4, 40, 14, true},
      {DialogItemKind::kGroupBox, platform::kNoItemId, kGroupText.c_str(), nullptr, 4, 22, 40, 34, false},
      {DialogItemKind::kText, kText, kInitialText.c_str(), nullptr, 8, 32, 32, 20, false},
      {DialogItemKind::kPicture, platform::kNoItemId, nullptr, &kPicture, 50, 24, 20, 16, false},
      {DialogItemKind::kPushButton, kButtonC, "C", nullptr, 50, 44, 40, 12, false},
  };
}

struct Heard {
  int window;
  DialogMessage message;
  int param1;
  int param2;
  // The defaulted comparison lets a whole sequence of messages be compared with an expected list
  // in one check.
  bool operator==(const Heard&) const = default;
};

// What the procedures heard, in order.
std::vector<Heard> g_heard;
// What RecordingDialogProc returns for kInit: with 1 the first tab stop gets the focus, with 0 no
// item does.
int g_init_answer = 1;
bool g_replace_buttons = false;
// The procedure the buttons had before they were replaced. The loop in RecordingDialogProc
// overwrites it for each button, so one value serves all three and they need to start with the
// same one.
platform::WindowProcedure g_standard = nullptr;

// Records first and forwards afterwards, so a message raised inside the standard procedure comes
// later in the list. Without the forwarding a replaced button would lose its normal behaviour.
int RecordingButtonProc(int window, DialogMessage message, int param1, int param2) {
  g_heard.push_back({window, message, param1, param2});
  return g_standard(window, message, param1, param2);
}

// Ends on the buttons' commands with their ids and on a close with -5.
int RecordingDialogProc(int window, DialogMessage message, int param1, int param2) {
  g_heard.push_back({window, message, param1, param2});
  // The buttons are replaced during kInit because the first focus is given after it returns;
  // replacing them later would miss that first kSetFocus.
  if (message == DialogMessage::kInit && g_replace_buttons) {
    for (const int id : {kButtonA, kButtonB, kButtonC}) {
      const int button = platform::GetDialogItem(window, id);
      g_standard = platform::GetButtonProcedure(button);
      platform::SetButtonProcedure(button, &RecordingButtonProc);
    }
  }
  if (message == DialogMessage::kInit) return g_init_answer;
  // The cancel command falls outside this range, so it is recorded but leaves the dialog open.
  // That is why the Esc case still ends with -5, from the close that Run injects.
  if (message == DialogMessage::kCommand && param1 >= kButtonA && param1 <= kButtonC) {
    platform::EndDialog(window, param1);
  }
  // -5 is neither a button id nor the -1 of a refused dialog, so a result tells how the dialog
  // ended.
  if (message == DialogMessage::kClose) platform::EndDialog(window, -5);
  return 0;
}

struct Point {
  int x, y;
};
// The item's centre in window pixels, with halves rounded down: button A at (7, 7), 70 x 23
// pixels, gives (42, 18). The rectangle is used unchecked, so call this only from a step, while
// the dialog is open.
Point Middle(Place place) {
  const auto rect = platform::test::DialogItemRect(place);
  return {rect->x + rect->width / 2, rect->y + rect->height / 2};
}

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The recording state is global because the procedures are plain functions; without this reset
    // one test's messages and settings would reach the next.
    g_heard.clear();
    g_init_answer = 1;
    g_replace_buttons = false;
    items_ = Items();
    // A 10-point font and a size of 100 x 60 dialog units.
    dialog_ = platform::DialogTemplate{kCaption.c_str(), kFont.c_str(), 10, 100, 60, items_};
  }
  // The hook set by Run refers to a local variable of Run, so it must not be left for a dialog
  // shown later.
  void TearDown() override { platform::test::SetDialogPumpHook(nullptr); }

  // Runs the dialog with one step a turn of its loop (each step sees what
  // the last one's events did); when the steps leave it open, closes it.
  int Run(std::vector<std::function<void()>> steps) {
    std::size_t turn = 0;
    platform::test::SetDialogPumpHook([&, steps] {
      if (turn < steps.size()) {
        steps[turn]();
      } else if (turn == steps.size()) {
        platform::test::InjectWindowClose();
      }
      ++turn;
    });
    return platform::ShowModalDialog(&dialog_, &RecordingDialogProc);
  }

  static int Handle() { return platform::test::RunningDialogHandle(); }
  static int Item(int id) { return platform::GetDialogItem(Handle(), id); }

  // What was heard, from the first message of this kind on.
  static std::vector<Heard> HeardFrom(DialogMessage message) {
    // If no such message was heard, the search stops at the end and the result is an empty list.
    const auto first = std::find_if(g_heard.begin(), g_heard.end(),
                                    [message](const Heard& heard) { return heard.message == message; });
    return std::vector<Heard>(first, g_heard.end());
  }

  std::vector<DialogItem> items_;
  platform::DialogTemplate dialog_{};
};

// The reference Mincho face (IPAMincho at 13 pixels, 10 points) has
// Latin letters 7 pixels wide and is 13 pixels high.
TEST_F(DialogTest, LaysOutInDialogUnitsOfTheFont) {
  // The snapshot and the rectangles are copied out during the step, since the dialog is gone by
  // the time they are checked.
  platform::test::DialogPixels shown;
  std::vector<platform::test::DialogRect> rects;
  Run({[&] {
    shown = platform::test::DialogWindowPixels();
    for (int place = kPlaceA; place <= kPlaceC; ++place) rects.push_back(*platform::test::DialogItemRect(place));
  }});
  // 100 x 60 units: 100 x 7 / 4 = 175, 60 x 13 / 8 = 97.5, rounded up.
  EXPECT_EQ(shown.width, 175);
  EXPECT_EQ(shown.height, 98);
  // The size leaves no room for padding between rows, which PixelAt relies on when it computes an
  // index.
  EXPECT_EQ(shown.rgb565.size(), 175u * 98u);
  ASSERT_EQ(rects.size(), 6u);
  // (4, 4, 40, 14) units.
  EXPECT_EQ(rects[kPlaceA].x, 7);
  EXPECT_EQ(rects[kPlaceA].y, 7);
  EXPECT_EQ(rects[kPlaceA].width, 70);
  EXPECT_EQ(rects[kPlaceA].height, 23);
  // (50, 44, 40, 12) units: 87.5 and 71.5 round up.
  EXPECT_EQ(rects[kPlaceC].x, 88);
  EXPECT_EQ(rects[kPlaceC].y, 72);
  EXPECT_EQ(rects[kPlaceC].height, 20);
}

TEST_F(DialogTest, InitComesFirstAndTheFirstTabStopGetsTheFocus) {
  int dialog = -1, a = -1, b = -1, focus = 0;
  EXPECT_EQ(Run({[&] {
              dialog = Handle();
              a = Item(kButtonA);
              b = Item(kButtonB);
              focus = platform::test::DialogFocusId();
            }}),
            -5);
  EXPECT_NE(a, b);
  EXPECT_EQ(focus, kButtonA);
  // An ASSERT, because the next line reads the first element and would be invalid on an empty
  // list.
  ASSERT_GE(g_heard.size(), 2u);
  EXPECT_EQ(g_heard[0], (Heard{dialog, DialogMessage::kInit, 0, 0}));
  // The close is the last message as well: ending the dialog from its handler sends the procedure
  // nothing more.
  EXPECT_EQ(g_heard.back(), (Heard{dialog, DialogMessage::kClose, 0, 0}));
}

TEST_F(DialogTest, AnInitAnsweringZeroLeavesTheFocusAlone) {
  g_init_answer = 0;
  // Focus messages go to the buttons' procedures, so they must be replaced here too. Otherwise the
  // check for an empty list would hold whatever the dialog did.
  g_replace_buttons = true;
  int focus = 0;
  Run({[&] { focus = platform::test::DialogFocusId(); }});
  // -1 stands for no focus. The variable starts at 0, so this also shows that the step ran.
  EXPECT_EQ(focus, -1);
  EXPECT_TRUE(HeardFrom(DialogMessage::kSetFocus).empty());
}

TEST_F(DialogTest, ReplacedButtonProceduresHearTheFocusAndTheMouse) {
  g_replace_buttons = true;
  int dialog = -1, a = -1, b = -1;
  Point text{}, picture{}, group{}, over_b{};
  platform::test::DialogRect rect_b{};
  Run({[&] {
         dialog = Handle();
         a = Item(kButtonA);
         b = Item(kButtonB);
         // Needed to turn window positions into the button's own coordinates, in which its
         // procedure hears the mouse.
         rect_b = *platform::test::DialogItemRect(kPlaceB);
         text = Middle(kPlaceText);
         picture = Middle(kPlacePicture);
         const auto frame = platform::test::DialogItemRect(kPlaceGroup);
         // A point just inside the lower left corner of the frame. The middle of the group box
         // would not do, because the text item lies over it.
         group = {frame->x + 1, frame->y + frame->height - 2};
         over_b = Middle(kPlaceB);
         platform::test::InjectMouseMotion(over_b.x, over_b.y);
       },
       [&] {
         // Texts, pictures and group boxes take no mouse.
         platform::test::InjectMouseMotion(text.x, text.y);
         platform::test::InjectMouseMotion(picture.x, picture.y);
         platform::test::InjectMouseMotion(group.x, group.y);
       },
       [&] {
         // A press gives the button the focus and the mouse until the release.
         platform::test::InjectMouseButton(SDL_BUTTON_LEFT, true, over_b.x, over_b.y);
         // (1, 2) lies outside B, but the held button still hears the move, with negative
         // coordinates. B starts at (88, 7), so it hears (-87, -5).
         platform::test::InjectMouseMotion(1, 2);
         // Released away from B, so no command follows and the dialog stays open. The next move
         // reaches B again only because it is over it.
         platform::test::InjectMouseButton(SDL_BUTTON_LEFT, false, 1, 2);
         platform::test::InjectMouseMotion(over_b.x, over_b.y);
       }});
  // The list must match in full, so an extra message after the first focus, such as a command from
  // the release at (1, 2), would fail the test. The last entry is Run's close on the turn after
  // the three steps.
  const std::vector<Heard> expected = {
      {a, DialogMessage::kSetFocus, 0, 0},
      {b, DialogMessage::kMouseMove, over_b.x - rect_b.x, over_b.y - rect_b.y},
      {dialog, DialogMessage::kMouseMove, text.x, text.y},
      {dialog, DialogMessage::kMouseMove, picture.x, picture.y},
      {dialog, DialogMessage::kMouseMove, group.x, group.y},
      {b, DialogMessage::kSetFocus, 0, 0},
      {b, DialogMessage::kMouseMove, 1 - rect_b.x, 2 - rect_b.y},
      {b, DialogMessage::kMouseMove, over_b.x - rect_b.x, over_b.y - rect_b.y},
      {dialog, DialogMessage::kClose, 0, 0},
  };
  EXPECT_EQ(HeardFrom(DialogMessage::kSetFocus), expected);
}

struct KeyCase {
  const char* name;
  // All keys of one inner list are injected in the same turn, before the loop handles any of them.
  std::vector<std::vector<std::pair<SDL_Scancode, bool>>> turns;  // keys down (true) or up, per turn
  Uint16 modifiers;
  // The length matters too: one entry more than there are turns if the keys leave the dialog open,
  // the same number if the last turn ends it.
  std::vector<int> focus;  // the focused id on opening, then after each turn while open
  int end;                 // -5 for a close, by the keys or after them
  bool cancel_heard;
};

// Reuses the dialog and Run from DialogTest, with one KeyCase for each test.
class DialogKeyTest : public DialogTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeyTest, KeysMoveTheFocusAndActivate) {
  const KeyCase& c = GetParam();
  std::vector<int> focus;
  std::vector<std::function<void()>> steps;
  for (const auto& keys : c.turns) {
    steps.push_back([&focus, keys, &c] {
      // The focus is read before this turn's keys are injected, so each entry shows the effect of
      // the turns before it.
      focus.push_back(platform::test::DialogFocusId());
      for (const auto& [key, down] : keys) platform::test::InjectKey(key, down, c.modifiers);
    });
  }
  // One more step reads the focus after the last keys. It does not run if those keys ended the
  // dialog, which is why the Enter cases expect a single entry.
  steps.push_back([&focus] { focus.push_back(platform::test::DialogFocusId()); });
  EXPECT_EQ(Run(steps), c.end);
  EXPECT_EQ(focus, c.focus);
  const bool cancel_heard = std::any_of(g_heard.begin(), g_heard.end(), [](const Heard& heard) {
    return heard.message == DialogMessage::kCommand && heard.param1 == platform::kCancelCommand;
  });
  EXPECT_EQ(cancel_heard, c.cancel_heard);
}

constexpr bool kDown = true;
constexpr bool kUp = false;

// AltF4Closes and F4AloneDoesNothing both end with -5, and the focus list tells them apart: one
// entry when the keys closed the dialog, two when it stayed open until Run closed it. In
// SpaceLetGoWhenTheFocusMoves, Space goes down on A and Tab moves to B before the release, so
// neither button is activated. The names become parts of test names, so they must be unique and
// contain only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, DialogKeyTest,
    ::testing::Values(
        KeyCase{"TabSkipsButtonsWithoutATabStop",
                {{{SDL_SCANCODE_TAB, kDown}, {SDL_SCANCODE_TAB, kUp}},
                 {{SDL_SCANCODE_TAB, kDown}, {SDL_SCANCODE_TAB, kUp}}},
                KMOD_NONE,
                {kButtonA, kButtonB, kButtonA},
                -5,
                false},
        KeyCase{"ShiftTabGoesBackAroundTheEnd",
                {{{SDL_SCANCODE_TAB, kDown}, {SDL_SCANCODE_TAB, kUp}}},
                KMOD_LSHIFT,
                {kButtonA, kButtonB},
                -5,
                false},
        KeyCase{"EnterActivatesTheFocusedButton", {{{SDL_SCANCODE_RETURN, kDown}}}, KMOD_NONE, {kButtonA}, kButtonA,
                false},
        KeyCase{"KeypadEnterToo", {{{SDL_SCANCODE_KP_ENTER, kDown}}}, KMOD_NONE, {kButtonA}, kButtonA, false},
        KeyCase{"SpaceActivatesOnItsRelease",
                {{{SDL_SCANCODE_TAB, kDown}, {SDL_SCANCODE_SPACE, kDown}}, {{SDL_SCANCODE_SPACE, kUp}}},
                KMOD_NONE,
                {kButtonA, kButtonB},
                kButtonB,
                false},
        KeyCase{"SpaceLetGoWhenTheFocusMoves",
                {{{SDL_SCANCODE_SPACE, kDown}, {SDL_SCANCODE_TAB, kDown}}, {{SDL_SCANCODE_SPACE, kUp}}},
                KMOD_NONE,
                {kButtonA, kButtonB, kButtonB},
                -5,
                false},
        KeyCase{"EscSendsTheCancelCommand", {{{SDL_SCANCODE_ESCAPE, kDown}}}, KMOD_NONE, {kButtonA, kButtonA}, -5,
                true},
        KeyCase{"AltF4Closes", {{{SDL_SCANCODE_F4, kDown}}}, KMOD_LALT, {kButtonA}, -5, false},
        KeyCase{"F4AloneDoesNothing", {{{SDL_SCANCODE_F4, kDown}}}, KMOD_NONE, {kButtonA, kButtonA}, -5, false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(DialogTest, AMouseClickActivatesOnlyWhenReleasedOverTheButton) {
  // Declared outside the steps because the first one sets it and the later ones use it.
  Point b{};
  EXPECT_EQ(Run({[&] {
                   b = Middle(kPlaceB);
                   platform::test::InjectMouseButton(SDL_BUTTON_LEFT, true, b.x, b.y);
                   // Press on B, release near the window's corner: the press is dropped.
                   platform::test::InjectMouseButton(SDL_BUTTON_LEFT, false, 1, 1);
                 },
                 [&] {
                   // The right button does nothing.
                   platform::test::InjectMouseButton(SDL_BUTTON_RIGHT, true, b.x, b.y);
                   platform::test::InjectMouseButton(SDL_BUTTON_RIGHT, false, b.x, b.y);
                 },
                 [&] {
                   platform::test::InjectMouseButton(SDL_BUTTON_LEFT, true, b.x, b.y);
                   // The release is a pixel away from the press but still over B, so it counts,
                   // and B's command ends the dialog before Run's close.
                   platform::test::InjectMouseButton(SDL_BUTTON_LEFT, false, b.x + 1, b.y);
                 }}),
            kButtonB);
}

// The pixel at (x, y) of the window as last shown.
std::uint16_t PixelAt(const platform::test::DialogPixels& shown, int x, int y) {
  return shown.rgb565[static_cast<std::size_t>(y * shown.width + x)];
}

// Counts the pixels of exactly black from from_row of the rectangle down, to find the ink of
// letters. The face and the grey shadows do not count, but a focused button's frame would. A
// from_row at or past the height gives 0.
int DarkPixelsIn(const platform::test::DialogPixels& shown, const platform::test::DialogRect& rect, int from_row) {
  int dark = 0;
  for (int y = rect.y + from_row; y < rect.y + rect.height; ++y) {
    for (int x = rect.x; x < rect.x + rect.width; ++x) dark += PixelAt(shown, x, y) == kBlack ? 1 : 0;
  }
  return dark;
}

TEST_F(DialogTest, DrawsTheFocusThePressAndThePicture) {
  platform::test::DialogPixels opened, pressed;
  platform::test::DialogRect a{}, b{}, picture{};
  Run({[&] {
         opened = platform::test::DialogWindowPixels();
         a = *platform::test::DialogItemRect(kPlaceA);
         b = *platform::test::DialogItemRect(kPlaceB);
         picture = *platform::test::DialogItemRect(kPlacePicture);
         // Space goes down without a release, so the button is still held when the next step takes
         // its snapshot.
         platform::test::InjectKey(SDL_SCANCODE_SPACE, true);
       },
       [&] { pressed = platform::test::DialogWindowPixels(); }});
  EXPECT_EQ(PixelAt(opened, 1, 1), kFace);
  // The focused button is framed and carries the dotted focus mark; the
  // other is raised: light above and left, dark below and right.
  EXPECT_EQ(PixelAt(opened, a.x, a.y), kBlack);
  // The black frame takes the outermost pixels of the focused button, which moves its light edge
  // one pixel inwards.
  EXPECT_EQ(PixelAt(opened, a.x + 1, a.y + 1), kHighlight);
  // The focus mark lies four pixels in and is dotted: one pixel is black and the next shows the
  // face. B has no mark at the same place.
  EXPECT_EQ(PixelAt(opened, a.x + 4, a.y + 4), kBlack);
  EXPECT_EQ(PixelAt(opened, a.x + 5, a.y + 4), kFace);
  EXPECT_EQ(PixelAt(opened, b.x, b.y), kHighlight);
  EXPECT_EQ(PixelAt(opened, b.x + b.width - 2, b.y + b.height - 2), kShadow);
  EXPECT_EQ(PixelAt(opened, b.x + 4, b.y + 4), kFace);
  // The raised edge is two pixels deep below and right: a darker line outermost, with the shadow
  // colour inside it.
  EXPECT_EQ(PixelAt(opened, b.x + b.width - 1, b.y + b.height - 1), platform::ColorTo565(0x404040));
  // B has neither frame nor focus mark, so black pixels in it can only come from its letter.
  EXPECT_GT(DarkPixelsIn(opened, b, 0), 0) << "the letter";
  // Held down with Space, it sinks in.
  EXPECT_EQ(PixelAt(pressed, a.x, a.y), kBlack);
  // The frame stays while the light edge inside it turns dark; that swap is the sunken look.
  EXPECT_EQ(PixelAt(pressed, a.x + 1, a.y + 1), kShadow);
  // The picture at its own size; its transparent row shows the face.
  EXPECT_EQ(PixelAt(opened, picture.x, picture.y), kFace);
  EXPECT_EQ(PixelAt(opened, picture.x, picture.y + 1), platform::ColorTo565(0xFF0000));
  EXPECT_EQ(PixelAt(opened, picture.x + 7, picture.y + 5), platform::ColorTo565(0x0000FF));
  // The item is 20 x 16 units, or 35 x 26 pixels, but the picture is not stretched: column 7 is
  // its last and column 8 already shows the face.
  EXPECT_EQ(PixelAt(opened, picture.x + 8, picture.y + 5), kFace);
}

TEST_F(DialogTest, ANewTextIsShownWrappedInsideItsItem) {
  // Fifteen full-width characters, more than fit on the item's three lines of four.
  const std::string long_text = platform::Utf8ToSjis("あいうえおかきくけこさしすせそ");
  platform::test::DialogPixels before, after;
  platform::test::DialogRect text{};
  std::string read_back;
  Run({[&] {
         before = platform::test::DialogWindowPixels();
         text = *platform::test::DialogItemRect(kPlaceText);
         EXPECT_EQ(platform::SetDialogItemText(Handle(), kText, long_text.c_str()), 0);
         // The stored text changes at once, but the new look is read a turn later, after the
         // window has been drawn again.
         read_back = platform::test::DialogItemText(kText);
       },
       [&] { after = platform::test::DialogWindowPixels(); }});
  EXPECT_EQ(read_back, long_text);
  // 56 x 33 pixels: one character of 13 pixels on the first line before,
  // four a line on two lines and the start of a third after (a glyph may
  // reach a pixel below its line).
  constexpr int kLineHeight = 13;
  EXPECT_GT(DarkPixelsIn(before, text, 0), 0);
  // Starts a row below the first line, at row 14, to allow for the glyph pixel that may hang over.
  EXPECT_EQ(DarkPixelsIn(before, text, kLineHeight + 1), 0);
  EXPECT_GT(DarkPixelsIn(after, text, kLineHeight), 0) << "a second line";
  EXPECT_GT(DarkPixelsIn(after, text, 2 * kLineHeight), 0) << "a third line";
  // Nothing of it right of the item.
  const platform::test::DialogRect beyond{text.x + text.width, text.y, 3, text.height};
  EXPECT_EQ(DarkPixelsIn(after, beyond, 0), 0);
}

TEST_F(DialogTest, RefusesHandlesThatAreNotItsOwn) {
  int dialog = -1, a = -1, text = -1;
  Run({[&] {
    dialog = Handle();
    a = Item(kButtonA);
    text = Item(kText);
    // The group box and the picture both carry kNoItemId, so it does not identify an item and must
    // not find one.
    EXPECT_EQ(Item(platform::kNoItemId), -1);
    EXPECT_EQ(Item(999), -1);
    EXPECT_EQ(platform::GetButtonProcedure(text), nullptr) << "a text is no button";
    EXPECT_EQ(platform::GetButtonProcedure(dialog), nullptr);
    // Null is refused and not stored, as the next check shows.
    EXPECT_EQ(platform::SetButtonProcedure(a, nullptr), nullptr);
    EXPECT_NE(platform::GetButtonProcedure(a), nullptr) << "left as it was";
    EXPECT_EQ(platform::SetDialogItemText(dialog, 999, "x"), -1);
    EXPECT_EQ(platform::SetDialogItemText(dialog, kText, nullptr), -1);
    EXPECT_EQ(platform::SetDialogItemText(a, kText, "x"), -1) << "an item is not the dialog";
    EXPECT_EQ(platform::SetDialogIcon(dialog, nullptr, 8, 6), -1);
    EXPECT_EQ(platform::SetDialogIcon(dialog, kPicturePixels.data(), 8, 6), 0);
    EXPECT_EQ(platform::EndDialog(dialog + 1, 0), -1);
    // Called from inside the running dialog's loop. It is refused at once, and the dialog already
    // open carries on.
    EXPECT_EQ(platform::ShowModalDialog(&dialog_, &RecordingDialogProc), -1) << "one dialog at a time";
  }});
  // Once the dialog is gone, so are its handles.
  EXPECT_EQ(platform::EndDialog(dialog, 0), -1);
  EXPECT_EQ(platform::GetDialogItem(dialog, kButtonA), -1);
  EXPECT_EQ(platform::GetButtonProcedure(a), nullptr);
  EXPECT_EQ(platform::SetDialogItemText(dialog, kText, "x"), -1);
}

TEST_F(DialogTest, TemplatesThatCannotBeShownGiveMinusOne) {
  platform::test::StartLogCapture();
  // Fails the test if a refused template gets as far as the loop.
  platform::test::SetDialogPumpHook([] { ADD_FAILURE() << "a dialog ran"; });
  const platform::DialogPicture no_image{nullptr, 8, 6};
  // The pointer covers only 48 pixels, so this has to be refused for its size before the pixels
  // are read.
  const platform::DialogPicture huge{kPicturePixels.data(), 5000, 6};
  // Adds one faulty item after the good ones and gives the copied template the longer list. items_
  // itself grows, so the loop below sets it back before each case; otherwise an earlier fault
  // would cause the later refusals.
  const auto with_item = [this](DialogItem item) {
    items_.push_back(item);
    platform::DialogTemplate bad = dialog_;
    bad.items = items_;
    return bad;
  };
  // Changes only the sizes, so everything else in the template stays valid.
  const auto resized = [this](int width, int height, int points) {
    platform::DialogTemplate bad = dialog_;
    bad.width = width;
    bad.height = height;
    bad.font_points = points;
    return bad;
  };
  std::vector<platform::DialogTemplate> bad = {
      resized(0, 60, 10),
      resized(100, 40000, 10),
      resized(100, 60, 0),
      resized(100, 60, 500),
  };
  platform::DialogTemplate no_caption = dialog_;
  no_caption.sjis_caption = nullptr;
  bad.push_back(no_caption);
  EXPECT_EQ(platform::ShowModalDialog(nullptr, &RecordingDialogProc), -1);
  EXPECT_EQ(platform::ShowModalDialog(&dialog_, nullptr), -1);
  for (const platform::DialogTemplate& t : bad) EXPECT_EQ(platform::ShowModalDialog(&t, &RecordingDialogProc), -1);
  for (const DialogItem& item : {
           DialogItem{DialogItemKind::kPicture, platform::kNoItemId, nullptr, nullptr, 0, 0, 8, 8, false},
           DialogItem{DialogItemKind::kPicture, platform::kNoItemId, nullptr, &no_image, 0, 0, 8, 8, false},
           DialogItem{DialogItemKind::kPicture, platform::kNoItemId, nullptr, &huge, 0, 0, 8, 8, false},
           DialogItem{DialogItemKind::kText, 5, nullptr, nullptr, 0, 0, 8, 8, false},
           DialogItem{DialogItemKind::kText, 5, "x", nullptr, 0, 40000, 8, 8, false},
       }) {
    items_ = Items();
    const platform::DialogTemplate t = with_item(item);
    EXPECT_EQ(platform::ShowModalDialog(&t, &RecordingDialogProc), -1);
  }
  // Not even kInit was sent: a template is refused before its procedure is called.
  EXPECT_TRUE(g_heard.empty());
  const std::vector<std::string> log = platform::test::TakeCapturedLog();
  platform::test::StopLogCapture();
  // One line for each refusal: the null template and the null procedure make two, then come the
  // five bad templates and the five bad items.
  EXPECT_EQ(log.size(), 12u);
  // Searching backwards from position 0 can only match at the very start, so this tests for the
  // prefix.
  for (const std::string& line : log) EXPECT_EQ(line.rfind("dialog: ", 0), 0u) << line;
}

TEST_F(DialogTest, EndingInInitEndsBeforeItShows) {
  // Set directly and not through Run, because here a single turn of the loop is already a failure.
  platform::test::SetDialogPumpHook([] { ADD_FAILURE() << "the loop ran"; });
  const auto ends_at_once = [](int window, DialogMessage message, int, int) {
    if (message == DialogMessage::kInit) platform::EndDialog(window, 7);
    // Answers 1, asking for the first focus, although the dialog has already been ended; the
    // result must still be 7.
    return 1;
  };
  EXPECT_EQ(platform::ShowModalDialog(&dialog_, ends_at_once), 7);
}

// What the player did in the dialog stays there: the library opens its own
// window afterwards, and its first pump finds no key, text or click.
TEST_F(DialogTest, LeavesNothingForTheGameThatStartsAfterIt) {
  Point a{};
  EXPECT_EQ(Run({[&] {
              a = Middle(kPlaceA);
              // Return ends the dialog, while the events after it are injected in the same turn
              // and are still waiting. Those are the ones that must not reach the library.
              platform::test::InjectKey(SDL_SCANCODE_RETURN, true);
              platform::test::InjectKey(SDL_SCANCODE_TAB, true);
              platform::test::InjectText("z");
              platform::test::InjectMouseButton(SDL_BUTTON_LEFT, true, a.x, a.y);
            }}),
            kButtonA);
  platform::test::UseVirtualClock(0);
  platform::ChangeWindowMode(1);
  ASSERT_EQ(platform::StartLibrary(), 0);
  EXPECT_EQ(platform::ProcessMessages(), 0);
  EXPECT_EQ(platform::CheckKeyHeld(platform::kKeyReturn), 0);
  EXPECT_EQ(platform::CheckKeyHeld(platform::kKeyTab), 0);
  EXPECT_EQ(platform::TakeTypedChar(), 0);
  EXPECT_EQ(platform::GetMouseButtons(), 0);
  // The game's own window takes injected events again.
  platform::test::InjectKey(SDL_SCANCODE_TAB, true);
  // Shows that the zeros above mean the old events were dropped, not that injected input is
  // ignored.
  EXPECT_EQ(platform::ProcessMessages(), 0);
  EXPECT_EQ(platform::CheckKeyHeld(platform::kKeyTab), 1);
  platform::EndLibrary();
  // The virtual clock was set for this test alone, so the real one is put back.
  platform::test::UseRealClock();
  // And a dialog runs again after the library has ended.
  EXPECT_EQ(Run({[] { platform::test::InjectKey(SDL_SCANCODE_RETURN, true); }}), kButtonA);
}

}  // namespace
