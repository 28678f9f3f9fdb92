#pragma once
// The continue screen after a lost battle: retry the stage or give up.

// Runs the screen until the player chooses. Returns 1 to retry, -1 to give
// up, -99 when the program must end (the window was closed first).
int RunBattleContinue();
