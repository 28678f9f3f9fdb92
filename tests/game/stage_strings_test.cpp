/*
 * Checks two text helpers at their edges: IsFlagChar gives 1 only for a '1' inside the text, and
 * GetTextLength counts bytes, so a two-byte character counts 2. Both take a null pointer as an
 * empty text.
 */
#include "game/scenes/stage_strings.h"

#include <gtest/gtest.h>

namespace {

TEST(StageStrings, FlagsReadOnlyInsideTheText) {
  const struct {
    const char* text;
    int index;
    int flag;
  } cases[] = {{"1110", 0, 1}, {"1110", 2, 1}, {"1110", 3, 0}, {"1110", 4, 0}, {"1110", 40, 0},
               {"1110", -1, 0}, {"0100", 1, 1}, {"", 0, 0},     {nullptr, 0, 0}, {"2", 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(IsFlagChar(c.text, c.index), c.flag) << (c.text != nullptr ? c.text : "null") << " at " << c.index;
  }
}

TEST(StageStrings, LengthInBytes) {
  EXPECT_EQ(GetTextLength(""), 0);
  EXPECT_EQ(GetTextLength("1111"), 4);
  EXPECT_EQ(GetTextLength("\x83\x41"), 2);
  EXPECT_EQ(GetTextLength(nullptr), 0);
}

}  // namespace
