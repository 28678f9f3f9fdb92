/*
 * Checks PassLevelTier on both sides of each step, so that 9 gives 0 and 10 gives 1, and at both
 * int extremes.
 */
#include "game/main/pass_level_tier.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(PassLevelTier, TiersStartAtTenTwentyAndThirtyTwo) {
  const struct {
    int level;
    int tier;
  } cases[] = {{INT_MIN, 0}, {0, 0}, {9, 0},  {10, 1}, {19, 1},
               {20, 2},      {31, 2}, {32, 3}, {33, 3}, {INT_MAX, 3}};
  for (const auto& c : cases) EXPECT_EQ(PassLevelTier(c.level), c.tier) << "level " << c.level;
}

}  // namespace
