#pragma once
// Breaking text into lines that fit a width, as a Japanese text box does:
// between any two characters where one is a wide (Japanese) one, at spaces
// between Latin words, never before closing punctuation or small kana and
// never after an opening bracket; a line feed always ends a line.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::detail {

// The lines of text at most width pixels wide, where advance gives each
// character's width. Spaces at a break are dropped. A part that has no
// break inside and is wider than the line on its own is cut where it
// reaches the width; a character wider than the line stands alone.
std::vector<std::u32string> WrapText(std::u32string_view text, int width, const std::function<int(char32_t)>& advance);

}  // namespace platform::detail
