#pragma once
// The turn order: every action adds to a tank's delay counter, and the next
// turn goes to the living tank with the lowest counter.

void AddDelay(int tank, int amount);
void AddItemDelay(int tank);   // 100
void AddMoveDelay(int tank);   // one movement tick: the type's move cost / move
void AddShotDelay(int tank);   // the type's shot cost, or special shot cost in transformed mode

// With -1, ends the current turn and gives the next to the living tank with
// the lowest delay; with a tank number, makes that tank current without
// touching any delay (the battle's first turn).
void ChangeTurn(int tank);
