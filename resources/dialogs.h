#pragma once
// The program's dialog resources, as templates for platform/dialog.h.
#include "platform/dialog.h"

namespace resources {

// The start-up dialog and its items' ids.
constexpr int kStartDialog = 102;
constexpr int kFullScreenButton = 1002;
constexpr int kWindowButton = 1003;
constexpr int kQuitButton = 1004;
constexpr int kHelpText = 1006;

// The dialog resource id, or null when there is none.
const platform::DialogTemplate* FindDialogResource(int id);

}  // namespace resources
