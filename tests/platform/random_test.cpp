/*
 * Checks that RandomInt(n) gives whole numbers from 0 to n inclusive, repeats its sequence for the
 * same seed and lets scripted values go first. The generator and the script queue are shared state
 * behind free functions, so tests that rely on particular values or on reaching a range seed
 * first.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/test_seams.h"

namespace {

TEST(Random, StaysWithinZeroToNInclusiveAndReachesBothEnds) {
  platform::SeedRandom(12345);
  for (int n : {1, 2, 6, 100}) {
    // There are n + 1 counters because n itself is a possible result. Even for 100, each value is
    // expected about 198 times in 20000 draws, so a count of zero points to a value that cannot be
    // reached.
    std::vector<int> seen(static_cast<std::size_t>(n) + 1, 0);
    for (int i = 0; i < 20000; ++i) {
      const int r = platform::RandomInt(n);
      ASSERT_GE(r, 0);
      ASSERT_LE(r, n);
      ++seen[static_cast<std::size_t>(r)];
    }
    for (int v = 0; v <= n; ++v) EXPECT_GT(seen[static_cast<std::size_t>(v)], 0) << "n=" << n << " v=" << v;
  }
}

TEST(Random, ZeroAndNegativeRangesGiveZero) {
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(platform::RandomInt(0), 0);
    EXPECT_EQ(platform::RandomInt(-3), 0);
  }
}

TEST(Random, LargestRangeIsReachable) {
  platform::SeedRandom(7);
  bool high = false;
  // About one draw in eight lies above 0x70000000, so a thousand misses in a row would mean that
  // the top of the range is cut off.
  for (int i = 0; i < 1000 && !high; ++i) high = platform::RandomInt(0x7FFFFFFF) > 0x70000000;
  EXPECT_TRUE(high);
}

TEST(Random, SameSeedSameSequence) {
  platform::SeedRandom(42);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(platform::RandomInt(1000));
  platform::SeedRandom(42);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(platform::RandomInt(1000), first[static_cast<std::size_t>(i)]);
}


TEST(RandomScript, ScriptedValuesComeFirstThenTheGeneratorGoesOnWhereItStood) {
  platform::SeedRandom(99);
  const int a = platform::RandomInt(1000);
  const int b = platform::RandomInt(1000);
  platform::SeedRandom(99);
  EXPECT_EQ(platform::RandomInt(1000), a);
  // Taken in order: 7 fits, 500 is cut to 60, -4 is raised to 0, and 3 becomes 0 because the last
  // range is 0.
  platform::test::ScriptRandom({7, 500, -4, 3});
  EXPECT_EQ(platform::RandomInt(100), 7);
  EXPECT_EQ(platform::RandomInt(60), 60);  // clamped to the call's range
  EXPECT_EQ(platform::RandomInt(10), 0);
  EXPECT_EQ(platform::test::ScriptedRandomLeft(), 1);
  EXPECT_EQ(platform::RandomInt(0), 0);    // a scripted value is taken by every call
  EXPECT_EQ(platform::test::ScriptedRandomLeft(), 0);
  // Getting b, the second value of the seed, shows that the scripted calls drew nothing from the
  // generator.
  EXPECT_EQ(platform::RandomInt(1000), b);
}

TEST(RandomScript, AnEmptyScriptDropsWhatIsLeft) {
  platform::test::ScriptRandom({1, 2, 3});
  platform::test::ScriptRandom({});
  EXPECT_EQ(platform::test::ScriptedRandomLeft(), 0);
}

}  // namespace
