/*
 * Reads the running dialog's state for tests and plants a hook in its message loop. Each reader
 * looks the running dialog up afresh and answers with -1, an empty value or nullopt when none
 * runs. Results are values taken at the call, so they do not follow later changes to the dialog.
 */
#include "platform/dialog_test_seams.h"

#include <utility>

#include "platform/detail/dialog_window.h"

namespace platform::test {

void SetDialogPumpHook(std::function<void()> hook) { detail::DialogPumpHook() = std::move(hook); }

int RunningDialogHandle() {
  const detail::Dialog* dialog = detail::RunningDialog();
  return dialog != nullptr ? dialog->handle : -1;
}

std::string DialogItemText(int id) {
  const detail::Dialog* dialog = detail::RunningDialog();
  // Items without an id share kNoItemId, so a search for it would return the text of whichever
  // came first.
  if (dialog == nullptr || id == kNoItemId) return {};
  for (const detail::DialogControl& control : dialog->controls) {
    if (control.id == id) return control.sjis_text;
  }
  return {};
}

int DialogFocusId() {
  const detail::Dialog* dialog = detail::RunningDialog();
  if (dialog == nullptr || dialog->focus < 0) return -1;
  return dialog->controls[static_cast<std::size_t>(dialog->focus)].id;
}

std::optional<DialogRect> DialogItemRect(int position) {
  const detail::Dialog* dialog = detail::RunningDialog();
  if (dialog == nullptr || position < 0 || position >= static_cast<int>(dialog->controls.size())) return std::nullopt;
  const detail::PixelRect& rect = dialog->controls[static_cast<std::size_t>(position)].rect;
  return DialogRect{rect.x, rect.y, rect.width, rect.height};
}

DialogPixels DialogWindowPixels() {
  const detail::Dialog* dialog = detail::RunningDialog();
  if (dialog == nullptr) return {};
  return DialogPixels{dialog->width, dialog->height, dialog->pixels};
}

}  // namespace platform::test
