#pragma once
// The font table's end (called by the library's shut-down).

namespace platform::detail {

// Releases every font and the font renderer.
void CloseFonts();

}  // namespace platform::detail
