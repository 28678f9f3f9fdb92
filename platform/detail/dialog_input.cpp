/*
 * Turns SDL events into changes of the dialog's state and messages to its procedures.
 * HandleDialogEvent sorts the events by type, and the handlers share focus, mouse_holder and
 * space_holder. A press records the button as holder and shows it pushed in; the release clears
 * the holder before the command goes out. Nothing is painted here: a changed look only sets dirty.
 */
#include "platform/detail/dialog_input.h"

namespace platform::detail {
namespace {

// The push button under the point, -1 for the dialog itself: the other
// items take no mouse.
int ButtonAt(const Dialog& dialog, int x, int y) {
  for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
    const DialogControl& control = dialog.controls[i];
    // Where buttons overlap, the one with the lowest index wins.
    if (control.kind == DialogItemKind::kPushButton && control.rect.Contains(x, y)) return static_cast<int>(i);
  }
  return -1;
}

DialogControl& Control(Dialog& dialog, int index) { return dialog.controls[static_cast<std::size_t>(index)]; }

void Activate(Dialog& dialog, int index) {
  // The command carries the control's id, not its index or window handle.
  SendToDialog(dialog, DialogMessage::kCommand, Control(dialog, index).id, 0);
}

void LetGo(Dialog& dialog) {
  // Drops a held press without sending its command: the release that may follow finds no holder
  // and does nothing.
  for (DialogControl& control : dialog.controls) control.pressed = false;
  dialog.mouse_holder = dialog.space_holder = -1;
  dialog.dirty = true;
}

void MouseMoved(Dialog& dialog, int x, int y) {
  // The button that holds the mouse gets the moves even when the pointer is outside it, which is
  // how its procedure learns that the pointer has left.
  const int target = dialog.mouse_holder >= 0 ? dialog.mouse_holder : ButtonAt(dialog, x, y);
  if (target < 0) {
    SendToDialog(dialog, DialogMessage::kMouseMove, x, y);
    return;
  }
  const PixelRect& rect = Control(dialog, target).rect;
  // Positions are relative to the button and may be negative: with rect.x = 40, a pointer at 35 is
  // sent as -5.
  SendToControl(dialog, target, DialogMessage::kMouseMove, x - rect.x, y - rect.y);
}

void MousePressed(Dialog& dialog, int x, int y) {
  const int index = ButtonAt(dialog, x, y);
  if (index < 0 || dialog.mouse_holder >= 0) return;
  // Moving the focus first also lets go of a Space press held on another button.
  FocusControl(dialog, index);
  dialog.mouse_holder = index;
  Control(dialog, index).pressed = true;
  dialog.dirty = true;
}

void MouseReleased(Dialog& dialog, int x, int y) {
  const int index = dialog.mouse_holder;
  if (index < 0) return;
  // The state is back to released before Activate, because the dialog's procedure runs inside that
  // call.
  dialog.mouse_holder = -1;
  Control(dialog, index).pressed = false;
  dialog.dirty = true;
  // Letting go outside the button gives up the press without a command.
  if (Control(dialog, index).rect.Contains(x, y)) Activate(dialog, index);
}

// The next (step 1) or previous (step -1) tab stop after the focus.
void MoveFocus(Dialog& dialog, int step) {
  const int count = static_cast<int>(dialog.controls.size());
  // Without a focus, a forward step starts from -1 and tries index 0 first; a backward step starts
  // from 0 and tries the last control first.
  int index = dialog.focus >= 0 ? dialog.focus : step > 0 ? -1 : 0;
  for (int tried = 0; tried < count; ++tried) {
    // Adding count keeps the sum from going negative: from 0 back among 5 controls is (0 - 1 + 5)
    // % 5 = 4. The loop makes at most one round, so it ends even when no control is a tab stop.
    index = (index + step + count) % count;
    const DialogControl& control = Control(dialog, index);
    if (control.kind == DialogItemKind::kPushButton && control.tab_stop) {
      FocusControl(dialog, index);
      return;
    }
  }
}

void KeyPressed(Dialog& dialog, const SDL_KeyboardEvent& key) {
  const SDL_Keymod mod = static_cast<SDL_Keymod>(key.keysym.mod);
  switch (key.keysym.scancode) {
    case SDL_SCANCODE_TAB:
      MoveFocus(dialog, (mod & KMOD_SHIFT) != 0 ? -1 : 1);
      break;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      // Enter acts on the press, and repeats are ignored so that a held key sends one command.
      // Space below acts on its release instead.
      if (key.repeat == 0 && dialog.focus >= 0) Activate(dialog, dialog.focus);
      break;
    case SDL_SCANCODE_SPACE:
      if (key.repeat == 0 && dialog.focus >= 0 && dialog.mouse_holder < 0) {
        dialog.space_holder = dialog.focus;
        Control(dialog, dialog.focus).pressed = true;
        dialog.dirty = true;
      }
      break;
    case SDL_SCANCODE_ESCAPE:
      if (key.repeat == 0) SendToDialog(dialog, DialogMessage::kCommand, kCancelCommand, 0);
      break;
    case SDL_SCANCODE_F4:
      if (key.repeat == 0 && (mod & KMOD_ALT) != 0) SendToDialog(dialog, DialogMessage::kClose, 0, 0);
      break;
    default:
      break;
  }
}

void KeyReleased(Dialog& dialog, const SDL_KeyboardEvent& key) {
  // Space counts only if its press is still held; a change of focus or a lost window focus has
  // already cleared the holder.
  if (key.keysym.scancode != SDL_SCANCODE_SPACE || dialog.space_holder < 0) return;
  const int index = dialog.space_holder;
  dialog.space_holder = -1;
  Control(dialog, index).pressed = false;
  dialog.dirty = true;
  Activate(dialog, index);
}

void WindowChanged(Dialog& dialog, const SDL_WindowEvent& window) {
  // Unlike keys and mouse, window events count only for the dialog's own window.
  if (window.windowID != SDL_GetWindowID(dialog.window)) return;
  switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      SendToDialog(dialog, DialogMessage::kClose, 0, 0);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Releases go to the window with the focus, so nothing stays held.
      LetGo(dialog);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      dialog.dirty = true;
      break;
    default:
      break;
  }
}

}  // namespace

void HandleDialogEvent(Dialog& dialog, const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      SendToDialog(dialog, DialogMessage::kClose, 0, 0);
      break;
    case SDL_WINDOWEVENT:
      WindowChanged(dialog, event.window);
      break;
    case SDL_KEYDOWN:
      KeyPressed(dialog, event.key);
      break;
    case SDL_KEYUP:
      KeyReleased(dialog, event.key);
      break;
    case SDL_MOUSEMOTION:
      MouseMoved(dialog, event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) MousePressed(dialog, event.button.x, event.button.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) MouseReleased(dialog, event.button.x, event.button.y);
      break;
    default:
      break;
  }
}

}  // namespace platform::detail
