#pragma once
// Shift-JIS text as the Unicode code points that the font renderer draws.
#include <string>

namespace platform::detail {

// The characters of Shift-JIS text; bytes that form no character are
// skipped, so a null or broken text gives what it holds of whole characters.
std::u32string SjisCodePoints(const char* sjis);

}  // namespace platform::detail
