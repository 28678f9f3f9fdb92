/*
 * Keeps the pointer to the running dialog, which it does not own, and passes messages to
 * procedures by window handle. The controls take the handles right after the dialog's, in index
 * order, so a procedure that is given only a number finds its control through RunningDialog and
 * ControlOfWindow. StandardButtonProcedure does nothing until SetRunningDialog has been called
 * with a dialog.
 */
#include "platform/detail/dialog_window.h"

namespace platform::detail {
namespace {

Dialog* g_running = nullptr;

}  // namespace

Dialog* RunningDialog() { return g_running; }

void SetRunningDialog(Dialog* dialog) { g_running = dialog; }

int ControlOfWindow(const Dialog& dialog, int window) {
  // With handle 100, window 101 is control 0, and 100 itself gives -1.
  const long long index = static_cast<long long>(window) - dialog.handle - 1;
  return index >= 0 && index < static_cast<long long>(dialog.controls.size()) ? static_cast<int>(index) : -1;
}

int WindowOfControl(const Dialog& dialog, int index) { return dialog.handle + 1 + index; }

int StandardButtonProcedure(int window, DialogMessage message, int param1, int param2) {
  Dialog* dialog = RunningDialog();
  if (dialog == nullptr) return 0;
  const int index = ControlOfWindow(*dialog, window);
  if (index < 0 || message != DialogMessage::kMouseMove || dialog->mouse_holder != index) return 0;
  DialogControl& button = dialog->controls[static_cast<std::size_t>(index)];
  // The position is relative to the button, so its size alone decides.
  const bool over = param1 >= 0 && param2 >= 0 && param1 < button.rect.width && param2 < button.rect.height;
  if (button.pressed != over) {
    button.pressed = over;
    dialog->dirty = true;
  }
  return 0;
}

void SendToDialog(Dialog& dialog, DialogMessage message, int param1, int param2) {
  dialog.procedure(dialog.handle, message, param1, param2);
}

void SendToControl(Dialog& dialog, int index, DialogMessage message, int param1, int param2) {
  const DialogControl& control = dialog.controls[static_cast<std::size_t>(index)];
  if (control.procedure != nullptr) control.procedure(WindowOfControl(dialog, index), message, param1, param2);
}

void FocusControl(Dialog& dialog, int index) {
  if (index == dialog.focus) return;
  // The press on the old button is dropped without sending its command.
  if (dialog.space_holder >= 0) {
    dialog.controls[static_cast<std::size_t>(dialog.space_holder)].pressed = false;
    dialog.space_holder = -1;
  }
  // Set before the message goes out, so the control's procedure already sees the new focus.
  dialog.focus = index;
  dialog.dirty = true;
  SendToControl(dialog, index, DialogMessage::kSetFocus, 0, 0);
}

std::function<void()>& DialogPumpHook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace platform::detail
