// Line breaking of Japanese and Latin text, with Latin letters one unit
// wide and Japanese characters two.
#include "platform/detail/text_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The limit is U+2E80: "a" (U+0061) gives 1, while "あ" (U+3042) and the wide bracket "（" (U+FF08)
// give 2.
int Advance(char32_t code) { return code < 0x2E80 ? 1 : 2; }

// One text, the width to wrap it to in the units of Advance, and the lines expected in order. The
// name becomes part of the test's name, so it must be unique and made of letters and digits.
struct WrapCase {
  const char* name;
  std::u32string text;
  int width;
  std::vector<std::u32string> lines;
};

class TextWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrapTest, BreaksWhereTheTextAllows) {
  const WrapCase& c = GetParam();
  EXPECT_EQ(platform::detail::WrapText(c.text, c.width, Advance), c.lines);
}

// Two cases traced: in "あいう。え" at width 6 three characters fit, but "。" may not start a line, so
// "う" moves down with it and the first line keeps only 4 units. "（640）" takes 2 + 3 + 2 = 7 units,
// exactly the width, so it gets a line of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrapTest,
    ::testing::Values(
        WrapCase{"FitsOnOneLine", U"あいう", 6, {U"あいう"}},
        WrapCase{"JapaneseBreaksBetweenAnyCharacters", U"あいうえお", 6, {U"あいう", U"えお"}},
        WrapCase{"NoLineStartsWithClosingPunctuation", U"あいう。え", 6, {U"あい", U"う。え"}},
        WrapCase{"NoLineStartsWithASmallKana", U"あいきゃく", 6, {U"あい", U"きゃく"}},
        WrapCase{"NoLineEndsWithAnOpeningBracket", U"あい「う」", 6, {U"あい", U"「う」"}},
        WrapCase{"LatinBreaksAtSpacesWhichAreDropped", U"ab cd ef", 5, {U"ab cd", U"ef"}},
        WrapCase{"SpacesHangPastTheWidth", U"ab   cd", 2, {U"ab", U"cd"}},
        WrapCase{"AWordWiderThanTheLineIsCut", U"abcdefgh", 3, {U"abc", U"def", U"gh"}},
        WrapCase{"LatinBeforeJapaneseMayBreak", U"Windowsの画面", 8, {U"Windows", U"の画面"}},
        WrapCase{"DigitsInBracketsStayTogether", U"画面（640）で", 7, {U"画面", U"（640）", U"で"}},
        WrapCase{"LineFeedsEndLines", U"ab\ncd\r\nef", 10, {U"ab", U"cd", U"ef"}},
        WrapCase{"AnEmptyLineStays", U"ab\n\ncd", 10, {U"ab", U"", U"cd"}},
        WrapCase{"ACharacterWiderThanTheLineStandsAlone", U"あい", 1, {U"あ", U"い"}},
        WrapCase{"EmptyTextIsOneEmptyLine", U"", 5, {U""}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

}  // namespace
