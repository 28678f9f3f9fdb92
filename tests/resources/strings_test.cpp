/*
 * Tests copying string resources into a caller's buffer: the returned length excludes the
 * terminator, and a text that is too long is cut between characters.
 */
#include "resources/strings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "shift_jis_fixture.h"

namespace {

TEST(StringResource, TitleIsTheGamesNameInShiftJis) {
  char buffer[128];
  const int length = resources::LoadStringResource(resources::kTitleString, buffer, sizeof buffer);
  // Fifteen characters of two bytes each.
  EXPECT_EQ(length, 30);
  EXPECT_EQ(static_cast<int>(std::strlen(buffer)), length);
  EXPECT_EQ(Utf8Of(buffer), "カメロ・進め！タスクキャプテン");
}

TEST(StringResource, ShortBuffersGetWholeCharactersOnly) {
  // One byte is kept for the terminator: size 4 leaves 3 bytes, room for one whole character, so
  // "カ" is expected and not half of the next.
  const struct {
    int size;
    std::string expected_utf8;
  } cases[] = {{1, ""}, {2, ""}, {3, "カ"}, {4, "カ"}, {5, "カメ"}, {30, "カメロ・進め！タスクキャプテ"},
               {31, "カメロ・進め！タスクキャプテン"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    char buffer[64];
    std::memset(buffer, 'x', sizeof buffer);
    const int length = resources::LoadStringResource(resources::kTitleString, buffer, c.size);
    EXPECT_LT(length, c.size);
    EXPECT_EQ(buffer[length], '\0');
    EXPECT_EQ(Utf8Of(std::string(buffer, static_cast<std::size_t>(length))), c.expected_utf8);
    // The byte just behind the stated size must keep its fill.
    EXPECT_EQ(buffer[c.size], 'x') << "wrote past the buffer";
  }
}

TEST(StringResource, UnknownIdsAndUnusableBuffersGiveNothing) {
  char buffer[8] = "old";
  EXPECT_EQ(resources::LoadStringResource(2, buffer, sizeof buffer), 0);
  // An unknown id still empties a usable buffer, so the old text is gone.
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(resources::LoadStringResource(resources::kTitleString, buffer, 0), 0);
  EXPECT_EQ(resources::LoadStringResource(resources::kTitleString, nullptr, 8), 0);
}

}  // namespace
