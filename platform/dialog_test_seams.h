#pragma once
// Seams for the tests of modal dialogs: a hook into the dialog's message
// loop, from which a test injects events (platform/input_test_seams.h sends
// them to the dialog's window while one runs) and reads what the dialog
// shows.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::test {

// Called at each turn of a running dialog's message loop, before the loop
// takes the waiting events; an empty hook is not called. The hook stays
// until replaced.
void SetDialogPumpHook(std::function<void()> hook);

// The running dialog's handle, -1 when none runs.
int RunningDialogHandle();

// The running dialog's text of the item with this id (Shift-JIS), empty
// when there is no such item.
std::string DialogItemText(int id);

// The id of the item with the keyboard focus, -1 when none has it (or no
// dialog runs).
int DialogFocusId();

struct DialogRect {
  int x, y, width, height;  // the window's pixels
};
// The place of the running dialog's item at this position of its template.
std::optional<DialogRect> DialogItemRect(int position);

struct DialogPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint16_t> rgb565;  // rows top-down
};
// The running dialog's window as it was last shown; empty when none runs.
DialogPixels DialogWindowPixels();

}  // namespace platform::test
