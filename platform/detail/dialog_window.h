#pragma once
// The running modal dialog: its window, font, items and what the player
// holds, and the sending of messages to its procedures. Main thread only;
// at most one dialog runs at a time.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/detail/dialog_layout.h"
#include "platform/detail/glyph_cache.h"
#include "platform/dialog.h"

namespace platform::detail {

struct DialogControl {
  DialogItemKind kind;
  int id;
  std::string sjis_text;
  const DialogPicture* picture;
  PixelRect rect;  // in the window's pixels
  bool tab_stop;
  WindowProcedure procedure;  // push buttons only
  bool pressed = false;       // a push button drawn pushed in
};

struct Dialog {
  int handle = 0;  // its items' handles follow it
  WindowProcedure procedure = nullptr;
  SDL_Window* window = nullptr;
  TTF_Font* font = nullptr;
  std::unique_ptr<GlyphCache> glyphs;
  DialogUnits units{};
  int width = 0;  // pixels
  int height = 0;
  std::vector<DialogControl> controls;
  int focus = -1;         // index of the control with the keyboard focus
  int mouse_holder = -1;  // the button pressed with the mouse, until the release
  int space_holder = -1;  // the button pressed with Space, until the key's release
  bool ended = false;
  int result = -1;
  bool dirty = true;                  // the pixels must be painted again
  std::vector<std::uint16_t> pixels;  // width x height RGB565, as last painted
};

// The running dialog, null when none runs.
Dialog* RunningDialog();
void SetRunningDialog(Dialog* dialog);

// The running dialog's control of a window handle: its index, -1 when the
// handle is not one of its controls.
int ControlOfWindow(const Dialog& dialog, int window);
int WindowOfControl(const Dialog& dialog, int index);

// The window procedure that every push button starts with: while the button
// holds the mouse, its pushed-in look follows whether the pointer is over it.
int StandardButtonProcedure(int window, DialogMessage message, int param1, int param2);

void SendToDialog(Dialog& dialog, DialogMessage message, int param1, int param2);
void SendToControl(Dialog& dialog, int index, DialogMessage message, int param1, int param2);
// Moves the keyboard focus to the control and tells it, unless it has the
// focus already; a Space press held on another button is let go.
void FocusControl(Dialog& dialog, int index);

// Called at each turn of a dialog's message loop, for the tests.
std::function<void()>& DialogPumpHook();

}  // namespace platform::detail
