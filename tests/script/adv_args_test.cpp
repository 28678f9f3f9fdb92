// The argument splitter: separators, empty arguments, comments, the three
// kinds and their values, and the limit of 32 arguments.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/script/adv_state.h"

namespace {

// An argument as "i:<value>", "s:<text>" or "r:<value>".
std::vector<std::string> Split(const std::string& rest) {
  // The splitter writes into the text it is given, so it gets a copy with its own terminator.
  std::vector<char> buffer(rest.begin(), rest.end());
  buffer.push_back(0);
  const int count = SplitAdvArgs(buffer.data());
  EXPECT_EQ(count, Adv.argCount);
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) {
    // The arguments stay in the global Adv after the call, and a new call replaces them.
    const AdvToken& t = Adv.args[i];
    if (t.kind == kAdvInteger) out.push_back("i:" + std::to_string(t.value.integer));
    // The token's text points into the local buffer, so it is copied before the buffer goes away
    // on return.
    if (t.kind == kAdvString) out.push_back("s:" + std::string(t.value.text));
    // std::to_string writes six decimals, hence "r:1.500000" for 1.5 in the cases.
    if (t.kind == kAdvReal) out.push_back("r:" + std::to_string(t.value.real));
  }
  return out;
}

// One split: the text handed to the splitter and the arguments expected from it, in Split's
// notation.
struct SplitCase {
  const char* name;
  std::string rest;  // what follows the keyword's blank, with the appended blank
  std::vector<std::string> args;
};

class SplitAdvArgsTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitAdvArgsTest, Splits) { EXPECT_EQ(Split(GetParam().rest), GetParam().args); }

// A comma directly after an argument only ends it, but one with no argument before it stands for
// an empty argument, an integer 0. So "a,,b" gives three arguments, and so does "a ,b", where the
// blank has already ended "a"; "a, " gives one. Whole numbers outside 32 bits stop at the nearest
// limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitAdvArgsTest,
    ::testing::Values(
        SplitCase{"nothing", " ", {}},
        SplitCase{"blanks_and_tabs", "1\t2 \t 3 ", {"i:1", "i:2", "i:3"}},
        SplitCase{"double_comma", "a,,b ", {"s:a", "i:0", "s:b"}},
        SplitCase{"comma_after_blank", "a ,b ", {"s:a", "i:0", "s:b"}},
        SplitCase{"comma_first", ",a ", {"i:0", "s:a"}},
        SplitCase{"comma_last", "a, ", {"s:a"}},
        SplitCase{"comma_and_blank", "a, b ", {"s:a", "s:b"}},
        SplitCase{"lone_minus", "- ", {"i:0"}},
        SplitCase{"negative", "-5 ", {"i:-5"}},
        SplitCase{"minus_after_digits", "5- ", {"s:5-"}},
        SplitCase{"two_minus", "--5 ", {"s:--5"}},
        SplitCase{"plus", "+5 ", {"s:+5"}},
        SplitCase{"real", "1.5 ", {"r:1.500000"}},
        SplitCase{"negative_real", "-0.25 ", {"r:-0.250000"}},
        SplitCase{"two_dots", "1.2.3 ", {"s:1.2.3"}},
        SplitCase{"hex", "0x10 ", {"s:0x10"}},
        SplitCase{"comment_between", "1 2 // 3 4 ", {"i:1", "i:2"}},
        SplitCase{"comment_inside", "a//b c ", {"s:a"}},
        SplitCase{"comment_first", "//x ", {}},
        SplitCase{"single_slash", "a/b c ", {"s:a/b", "s:c"}},
        SplitCase{"beyond_32_bits", "99999999999 -99999999999 ", {"i:2147483647", "i:-2147483648"}},
        SplitCase{"32_bit_edges", "2147483647 -2147483648 2147483648 ", {"i:2147483647", "i:-2147483648", "i:2147483647"}},
        SplitCase{"shift_jis_text", "\x82\xA0\x82\xA2.bmp ", {"s:\x82\xA0\x82\xA2.bmp"}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

TEST(SplitAdvArgs, KeepsTheFirst32) {
  std::string rest;
  // Writes 33 numbers, one more than are kept; the last one is dropped and the count stays 32.
  for (int i = 1; i <= 33; ++i) rest += std::to_string(i) + " ";
  const std::vector<std::string> args = Split(rest);
  ASSERT_EQ(args.size(), 32u);
  EXPECT_EQ(args.back(), "i:32");
}

TEST(SplitAdvArgs, CutsStringsInPlace) {
  char rest[] = "adv/a.bmp,7 ";
  ASSERT_EQ(SplitAdvArgs(rest), 2);
  // Compares the pointers: the first argument is the start of the caller's own buffer.
  EXPECT_EQ(Adv.args[0].value.text, rest);
  // The comma after the name has become the terminator, so the buffer must outlive the arguments.
  EXPECT_STREQ(Adv.args[0].value.text, "adv/a.bmp");
}

}  // namespace
