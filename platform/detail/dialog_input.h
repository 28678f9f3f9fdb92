#pragma once
// What the player does in a running dialog, turned into its messages.
#include <SDL.h>

#include "platform/detail/dialog_window.h"

namespace platform::detail {

// Handles one event of the queue. Every input event belongs to the dialog,
// whichever window it names, since the dialog is modal.
void HandleDialogEvent(Dialog& dialog, const SDL_Event& event);

}  // namespace platform::detail
