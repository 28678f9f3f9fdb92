#pragma once
// Modal dialogs made from a dialog template, each in a window of its own,
// for the questions asked before the library starts. A dialog procedure
// hears what the player does in the dialog; every push button has a window
// procedure of its own, which the caller may replace by one that passes
// what it does not handle on to the standard one.
//
// Inside a dialog: a mouse press on a push button gives it the focus and
// holds the mouse until the release, which activates the button when it
// happens over it; group boxes, texts and pictures take no mouse, so the
// pointer over them is over the dialog itself. Tab and Shift+Tab move the
// focus along the tab stops; Enter and Space activate the focused button;
// Esc sends the cancel command; Alt+F4 and the close box send a close. No
// input given to a dialog reaches the game after it.
#include <cstdint>
#include <span>

namespace platform {

enum class DialogItemKind {
  kPushButton,
  kGroupBox,
  kText,     // left-aligned text, wrapped at the item's width and at line feeds
  kPicture,  // an image drawn at its own size from the item's top-left
};

// The id of items that are never asked for by id.
constexpr int kNoItemId = -1;

struct DialogPicture {
  const std::uint32_t* argb;  // width x height pixels 0xAARRGGBB, rows top-down
  int width;
  int height;
};

struct DialogItem {
  DialogItemKind kind;
  int id;                        // kNoItemId when it has none
  const char* sjis_text;         // Shift-JIS; null for a picture
  const DialogPicture* picture;  // pictures only
  int x, y, width, height;       // dialog units
  bool tab_stop;                 // Tab stops at it (push buttons only)
};

// Dialog units: a quarter of the font's average character width across, an
// eighth of its height down.
struct DialogTemplate {
  const char* sjis_caption;
  const char* sjis_font_face;         // a Windows face name, matched to an installed Japanese font
  int font_points;                    // at 96 pixels per inch
  int width, height;                  // the inside of the window, dialog units
  std::span<const DialogItem> items;  // in tab order
};

enum class DialogMessage {
  // To the dialog, once its items stand and before it shows. A nonzero
  // answer gives the focus to the first tab stop.
  kInit,
  // To the dialog: param1 is the id of the activated button, or
  // kCancelCommand for Esc.
  kCommand,
  // To the dialog: the close box or Alt+F4.
  kClose,
  // To the dialog, or to the button under the pointer (or holding the
  // mouse): param1, param2 are the pointer in the receiver's own pixels.
  kMouseMove,
  // To a button that has just been given the focus.
  kSetFocus,
};

constexpr int kCancelCommand = 2;

// The procedure of a dialog or of a button; window is the handle of the one
// that hears the message. The dialog procedure's answers matter for kInit
// only; a button procedure's answers are not used.
using WindowProcedure = int (*)(int window, DialogMessage message, int param1, int param2);

// Makes the dialog's window, centred on the screen, and runs it until its
// procedure calls EndDialog. Returns the value given to EndDialog, or -1
// when the dialog cannot be made (no template or procedure, a bad item, no
// Japanese font for the face, no video, or another dialog running), with a
// log line.
int ShowModalDialog(const DialogTemplate* dialog, WindowProcedure procedure);

// Ends the running dialog with result once the current message is handled.
// Returns 0, or -1 for a handle that is not the running dialog.
int EndDialog(int dialog, int result);

// The window handle of the running dialog's item with this id, -1 when none.
int GetDialogItem(int dialog, int id);

// The window procedure of a push button of the running dialog, null for any
// other handle.
WindowProcedure GetButtonProcedure(int button);
// Gives the push button a new window procedure. Returns the one it had, or
// null (and changes nothing) for any other handle or a null procedure.
WindowProcedure SetButtonProcedure(int button, WindowProcedure procedure);

// Replaces the text of the running dialog's item with this id. Returns 0, or
// -1 when there is no such item or text is null.
int SetDialogItemText(int dialog, int id, const char* sjis_text);

// The running dialog's window icon: width x height pixels 0xAARRGGBB.
// Returns 0, or -1 for a handle that is not the running dialog or no image.
int SetDialogIcon(int dialog, const std::uint32_t* argb, int width, int height);

}  // namespace platform
