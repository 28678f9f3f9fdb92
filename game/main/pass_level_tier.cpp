/*
 * Tests the thresholds from the highest down, so the first match decides.
 */
#include "game/main/pass_level_tier.h"

int PassLevelTier(int level) {
  if (level >= 32) return 3;
  if (level >= 20) return 2;
  if (level >= 10) return 1;
  return 0;
}
