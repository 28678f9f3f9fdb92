#pragma once
// One battle of a stage, from its set-up to its end.

// Plays the battle of stage 0..14 with CurrentCharacter. Returns 1 won, -1
// lost or given up, or the undecided or decided result (0, 1, -1) when the
// window is closing.
int RunBattle(int stage);
