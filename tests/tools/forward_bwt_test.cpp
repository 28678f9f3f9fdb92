/*
 * Compares the forward Burrows-Wheeler transform with a plain reference that builds every rotation
 * of the text and sorts them. The last characters of the sorted rows must equal last_column, and
 * the row at primary must be the text itself. The reference takes memory quadratic in the length,
 * so the texts are kept short.
 */
#include "tools/gca/forward_bwt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

// The sorted rotations, made the slow and obvious way.
std::vector<std::string> SortedRotations(const std::string& text) {
  std::vector<std::string> rotations;
  for (std::size_t i = 0; i < text.size(); ++i) rotations.push_back(text.substr(i) + text.substr(0, i));
  // std::string compares characters as unsigned bytes, so 0x80 and above sort after ASCII, as they
  // do for the uint8_t input.
  std::sort(rotations.begin(), rotations.end());
  return rotations;
}

void ExpectMatchesSortedRotations(const std::string& text) {
  SCOPED_TRACE(text);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const gca::BwtResult bwt = gca::ForwardBwt(bytes, static_cast<std::uint32_t>(text.size()));
  const std::vector<std::string> rotations = SortedRotations(text);
  std::string last;
  for (const std::string& r : rotations) last += r.back();
  EXPECT_EQ(std::string(bwt.last_column.begin(), bwt.last_column.end()), last);
  // Stops here on a bad index, because the next check uses it to pick a row.
  ASSERT_LT(bwt.primary, rotations.size());
  // Among equal rotations any row is the right one.
  EXPECT_EQ(rotations[bwt.primary], text);
}

TEST(ForwardBwt, MatchesTheSortedRotations) {
  for (const char* text : {"banana", "abracadabra", "a", "ab", "abab", "aaaa", "mississippi", "abcabcabcab"}) {
    ExpectMatchesSortedRotations(text);
  }
  // The rows are abanan, anaban, ananab, banana, nabana, nanaba: their last letters spell nnbaaa,
  // and the text is row 3.
  const gca::BwtResult banana = gca::ForwardBwt(reinterpret_cast<const std::uint8_t*>("banana"), 6);
  EXPECT_EQ(std::string(banana.last_column.begin(), banana.last_column.end()), "nnbaaa");
  EXPECT_EQ(banana.primary, 3u);
}

TEST(ForwardBwt, MatchesTheSortedRotationsOfRandomRepetitiveText) {
  // The fixed seed repeats the same texts on every run.
  std::mt19937 engine(11);
  for (int i = 0; i < 200; ++i) {
    std::string text;
    // Sizes run from 1 to 60. When i is a multiple of 4 and size is 40, an 11-character piece is
    // repeated three times.
    const std::size_t size = 1 + engine() % 60;
    const int alphabet = 1 + static_cast<int>(engine() % 3);
    while (text.size() < size) text += static_cast<char>('a' + engine() % alphabet);
    // Every fourth text is periodic.
    if (i % 4 == 0) text = text.substr(0, 1 + size / 4) + text.substr(0, 1 + size / 4) + text.substr(0, 1 + size / 4);
    ExpectMatchesSortedRotations(text);
  }
  std::string bytes(256, '\0');
  std::iota(bytes.begin(), bytes.end(), '\0');
  // Doubling the 256 byte values makes every rotation occur twice, so ties are met for each byte.
  ExpectMatchesSortedRotations(bytes + bytes);
}

TEST(ForwardBwt, EmptyInput) {
  // With a size of 0 the pointer may be null, and primary is 0 although there is no row.
  const gca::BwtResult bwt = gca::ForwardBwt(nullptr, 0);
  EXPECT_TRUE(bwt.last_column.empty());
  EXPECT_EQ(bwt.primary, 0u);
}

}  // namespace
