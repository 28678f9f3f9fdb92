#pragma once
// The tier of a character's pass level: it picks the crater stamp and damage
// map of that character's shots and the parameter panel of the character
// select. 32 and above is tier 3, 20..31 tier 2, 10..19 tier 1, else tier 0.
int PassLevelTier(int level);
