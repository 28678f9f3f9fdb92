#include "platform/detail/text_wrap.h"

namespace platform::detail {
namespace {

// Characters that must not begin a line: closing punctuation, the long
// vowel mark and small kana.
constexpr std::u32string_view kNoLineStart =
    U"、。，．・：；？！）」』】〕〉》ー…‥々ゝゞヽヾぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ,.!?:;)]}";
// Characters that must not end a line: opening brackets.
constexpr std::u32string_view kNoLineEnd = U"（「『【〔〈《([{";

// Japanese scripts and the full-width forms, between which a line may break
// anywhere.
bool IsJapanese(char32_t c) { return c >= 0x2E80; }

bool CanBreakBefore(char32_t previous, char32_t c) {
  if (c == U' ') return false;
  if (previous == U' ') return true;
  if (kNoLineStart.find(c) != std::u32string_view::npos) return false;
  if (kNoLineEnd.find(previous) != std::u32string_view::npos) return false;
  return IsJapanese(previous) || IsJapanese(c);
}

}  // namespace

std::vector<std::u32string> WrapText(std::u32string_view text, int width, const std::function<int(char32_t)>& advance) {
  std::vector<std::u32string> lines;
  std::size_t start = 0;                         // the current line's first character
  std::size_t wrap = std::u32string_view::npos;  // its latest place to break
  int x = 0;                                     // the current line's width so far
  const auto end_line = [&](std::size_t end) {
    while (end > start && text[end - 1] == U' ') --end;
    std::u32string line;
    for (std::size_t k = start; k < end; ++k) {
      if (text[k] != U'\r') line.push_back(text[k]);
    }
    lines.push_back(std::move(line));
  };
  const auto width_of = [&](std::size_t from, std::size_t to) {
    int w = 0;
    for (std::size_t k = from; k < to; ++k) {
      if (text[k] != U'\r') w += advance(text[k]);
    }
    return w;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == U'\n') {
      end_line(i);
      start = i + 1;
      wrap = std::u32string_view::npos;
      x = 0;
      continue;
    }
    if (c == U'\r') continue;
    if (i > start && CanBreakBefore(text[i - 1], c)) wrap = i;
    const int w = advance(c);
    // Spaces may hang past the width; anything else moves on to a new line.
    while (c != U' ' && i > start && x + w > width) {
      const std::size_t cut = wrap != std::u32string_view::npos && wrap > start ? wrap : i;
      end_line(cut);
      start = cut;
      wrap = std::u32string_view::npos;
      x = width_of(start, i);
    }
    x += w;
  }
  end_line(text.size());
  return lines;
}

}  // namespace platform::detail
