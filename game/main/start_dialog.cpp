/*
 * Runs a modal dialog whose three buttons have their standard procedure replaced, so that the
 * focus or the mouse on a button changes the help text. ShowStartDialog resets the shared state
 * and then waits for the code with which StartDialogProc ends the dialog. The init message stores
 * the window and the standard button procedure before the replacements go in, because these need
 * both: one to write the text, the other to pass messages on. g_shown_text tells which text
 * stands, so that repeated mouse moves need not set it again.
 */
#include "game/main/start_dialog.h"

#include "game/main/screen_trace.h"
#include "resources/dialogs.h"
#include "resources/icons.h"

namespace {

// The help texts, by index: one per button, then the general notice.
constexpr const char* kHelpTexts[] = {
    // "全画面表示でゲームがスタートします。"
    "\x91\x53\x89\xe6\x96\xca\x95\x5c\x8e\xa6\x82\xc5\x83\x51\x81\x5b\x83\x80\x82\xaa\x83\x58\x83\x5e\x81\x5b"
    "\x83\x67\x82\xb5\x82\xdc\x82\xb7\x81\x42",
    // "ウィンドウ画面（640×480）でゲームがスタートします。", a line feed, and
    // "画面のプロパティーがハイカラー（１６ビットカラー）でない場合は実行できない時があります。"
    "\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x89\xe6\x96\xca\x81\x69\x36\x34\x30\x81\x7e\x34\x38\x30\x81\x6a"
    "\x82\xc5\x83\x51\x81\x5b\x83\x80\x82\xaa\x83\x58\x83\x5e\x81\x5b\x83\x67\x82\xb5\x82\xdc\x82\xb7\x81\x42"
    "\n\x89\xe6\x96\xca\x82\xcc\x83\x76\x83\x8d\x83\x70\x83\x65\x83\x42\x81\x5b\x82\xaa\x83\x6e\x83\x43\x83"
    "\x4a\x83\x89\x81\x5b\x81\x69\x82\x50\x82\x55\x83\x72\x83\x62\x83\x67\x83\x4a\x83\x89\x81\x5b\x81\x6a\x82"
    "\xc5\x82\xc8\x82\xa2\x8f\xea\x8d\x87\x82\xcd\x8e\xc0\x8d\x73\x82\xc5\x82\xab\x82\xc8\x82\xa2\x8e\x9e\x82"
    "\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb7\x81\x42",
    // "プログラムを終了します。"
    "\x83\x76\x83\x8d\x83\x4f\x83\x89\x83\x80\x82\xf0\x8f\x49\x97\xb9\x82\xb5\x82\xdc\x82\xb7\x81\x42",
    // "本ゲームをプレイする際は、他のアプリケーションソフトはなるべく動作させないでください。
    // 他のアプリケーションソフトを動作させた場合、ゲームが正常に動作しない可能性があります。"
    "\x96\x7b\x83\x51\x81\x5b\x83\x80\x82\xf0\x83\x76\x83\x8c\x83\x43\x82\xb7\x82\xe9\x8d\xdb\x82\xcd\x81\x41"
    "\x91\xbc\x82\xcc\x83\x41\x83\x76\x83\x8a\x83\x50\x81\x5b\x83\x56\x83\x87\x83\x93\x83\x5c\x83\x74\x83\x67"
    "\x82\xcd\x82\xc8\x82\xe9\x82\xd7\x82\xad\x93\xae\x8d\xec\x82\xb3\x82\xb9\x82\xc8\x82\xa2\x82\xc5\x82\xad"
    "\x82\xbe\x82\xb3\x82\xa2\x81\x42\x91\xbc\x82\xcc\x83\x41\x83\x76\x83\x8a\x83\x50\x81\x5b\x83\x56\x83\x87"
    "\x83\x93\x83\x5c\x83\x74\x83\x67\x82\xf0\x93\xae\x8d\xec\x82\xb3\x82\xb9\x82\xbd\x8f\xea\x8d\x87\x81\x41"
    "\x83\x51\x81\x5b\x83\x80\x82\xaa\x90\xb3\x8f\xed\x82\xc9\x93\xae\x8d\xec\x82\xb5\x82\xc8\x82\xa2\x89\xc2"
    "\x94\x5c\x90\xab\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb7\x81\x42",
};
// The texts between these two, 1 and 2, are reached only through the template argument of the
// button procedures.
constexpr int kFullScreenText = 0;
constexpr int kNoticeText = 3;

// The end values.
constexpr int kFullScreen = 0;
constexpr int kWindow = 1;
constexpr int kQuit = -1;

int g_shown_text = kNoticeText;  // although the box opens with its own text
int g_first_focus = 1;           // the focus given to button 1002 on opening is still to come
// Set by the init message; ShowHelpText writes into this window.
int g_dialog = -1;
// Taken from the full-screen button and used for all three; null until the init message.
platform::WindowProcedure g_standard_button_proc = nullptr;

// The index goes unchecked into kHelpTexts, so it must be 0..3. The text and g_shown_text change
// together, since both procedures compare against the latter.
void ShowHelpText(int index) {
  platform::SetDialogItemText(g_dialog, resources::kHelpText, kHelpTexts[index]);
  g_shown_text = index;
}

}  // namespace

int ShowStartDialog(int instance) {
  const ScreenTrace trace("ShowStartDialog", instance);
  // The state of a fresh dialog, so that every run opens alike.
  g_shown_text = kNoticeText;
  g_first_focus = 1;
  return trace.Leave(
      platform::ShowModalDialog(resources::FindDialogResource(resources::kStartDialog), &StartDialogProc));
}

// Returns 1 for messages that are finished here and 0 for the rest; a mouse move returns 0 even
// when it changes the text.
int StartDialogProc(int window, platform::DialogMessage message, int param1, int) {
  switch (message) {
    case platform::DialogMessage::kInit: {
      g_dialog = window;
      const int full_screen = platform::GetDialogItem(window, resources::kFullScreenButton);
      const int windowed = platform::GetDialogItem(window, resources::kWindowButton);
      const int quit = platform::GetDialogItem(window, resources::kQuitButton);
      // Read before the first replacement: afterwards this button's procedure would be
      // StartDialogButtonProc<0>, which would then hand its messages to itself.
      g_standard_button_proc = platform::GetButtonProcedure(full_screen);
      // The template argument is the button's index in kHelpTexts, so the order of those texts and
      // these three lines must stay in step.
      platform::SetButtonProcedure(full_screen, &StartDialogButtonProc<0>);
      platform::SetButtonProcedure(windowed, &StartDialogButtonProc<1>);
      platform::SetButtonProcedure(quit, &StartDialogButtonProc<2>);
      const resources::IconImage* icon = resources::FindIconResource(resources::kGameIcon);
      // A missing icon is no failure; the dialog opens without it.
      if (icon != nullptr) platform::SetDialogIcon(window, icon->argb, icon->width, icon->height);
      return 1;
    }
    case platform::DialogMessage::kCommand:
      switch (param1) {
        case resources::kFullScreenButton:
          platform::EndDialog(window, kFullScreen);
          return 1;
        case resources::kWindowButton:
          platform::EndDialog(window, kWindow);
          return 1;
        case resources::kQuitButton:
          platform::EndDialog(window, kQuit);
          return 1;
        default:
          return 0;  // such as the cancel command of Esc
      }
    case platform::DialogMessage::kClose:
      platform::EndDialog(window, kQuit);
      return 1;
    case platform::DialogMessage::kMouseMove:
      // The test keeps a moving mouse from setting the same notice over and over.
      if (g_shown_text != kNoticeText) ShowHelpText(kNoticeText);
      return 0;
    default:
      return 0;
  }
}

// Each instance serves one button. The index is a template argument because the procedure's fixed
// signature has no place for it.
template <int kTextIndex>
int StartDialogButtonProc(int window, platform::DialogMessage message, int param1, int param2) {
  if (message == platform::DialogMessage::kSetFocus || message == platform::DialogMessage::kMouseMove) {
    // Only the full-screen button has to swallow the opening focus. On opening, g_shown_text is 3
    // and g_first_focus is 1, so the first focus or mouse message just clears the flag. The next
    // one finds the flag at 0 and shows text 0; further ones see text 0 already standing and leave
    // it.
    if (kTextIndex != kFullScreenText) {
      if (g_shown_text != kTextIndex) ShowHelpText(kTextIndex);
    } else if (g_shown_text == kFullScreenText || g_first_focus != 0) {
      // The focus that the dialog gives this button on opening leaves the
      // box's own text in place.
      g_first_focus = 0;
    } else {
      // Reached only when another text stands and the opening focus has been used up.
      ShowHelpText(kFullScreenText);
    }
  }
  // Messages that changed the text go on as well; without this the button would lose its standard
  // behaviour.
  return g_standard_button_proc != nullptr ? g_standard_button_proc(window, message, param1, param2) : 0;
}

// The header only declares the template, so the three instances are made here for whoever includes
// it.
template int StartDialogButtonProc<0>(int, platform::DialogMessage, int, int);
template int StartDialogButtonProc<1>(int, platform::DialogMessage, int, int);
template int StartDialogButtonProc<2>(int, platform::DialogMessage, int, int);
