#pragma once
// The title screen: new game, continue or replay a stage, the results, the
// link page, the options, or quit.

// Runs the title until a choice. Returns 1 for a new game, 32 + i to start
// at stage index i (0..14), -1 to quit (Esc on the main page, or the window
// was closed). Reads and changes the save records; the options page writes
// them when it is left with Esc. The title music keeps playing afterwards.
int RunTitleMenu();
