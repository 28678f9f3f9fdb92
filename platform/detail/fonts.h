#pragma once
// The font table's end (called by the library's shut-down).

namespace platform::detail {

// Releases every font, the font renderer and the font matching's data.
void CloseFonts();

}  // namespace platform::detail
