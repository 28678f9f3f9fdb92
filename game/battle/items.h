#pragma once
// The items a tank carries into battle (the garage's items): kinds 0..5,
// kNoItem (-1) for an empty slot.

constexpr int kItemHeal = 0;          // life + 40 % of the maximum
constexpr int kItemMissile = 1;       // the next shot an item missile: half damage, stuns
constexpr int kItemTeleport = 2;      // the next shot moves the tank to where it lands
constexpr int kItemTwoVolleys = 3;    // the turn's shot fires twice
constexpr int kItemFullHeal = 4;      // life back to the maximum
constexpr int kItemThreeVolleys = 5;  // the turn's shot fires three times

// Applies the effect of an item of that kind to the tank; a kind outside
// 0..5 does nothing.
void ApplyItem(int tank, int kind);

// The current tank uses the item in its slot 0..3: at most one item a turn
// (a second plays the refusal sound), an empty slot does nothing; a used
// item costs delay and is gone from the tank and from the garage.
void UseItem(int slot);
