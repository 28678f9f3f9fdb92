#pragma once
// The clear screen after a won battle: the rank, the battle's play time and
// the hit and life percentages, until any key.

// rank 0 (best) .. 4; hit and life are percentages. The play time is the
// game clock, which the battle stopped when it was decided. Returns 1 after
// a key, -99 when the program must end (the window was closed first).
int RunBattleClear(int rank, int hit, int life);
