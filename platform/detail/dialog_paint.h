#pragma once
// The look of a dialog: a face-coloured window with raised push buttons (the
// focused one framed, with a dotted focus mark; a pressed one sunk in), an
// etched group box, wrapped texts and pictures.
#include "platform/detail/dialog_window.h"

namespace platform::detail {

// Paints the whole dialog into its pixels, which must hold width x height.
void PaintDialog(Dialog& dialog);

}  // namespace platform::detail
