#pragma once
// The character select before every battle: the character page with its
// pass-code panel, and the garage.

// Runs the screen for the stage index 0..14. Returns the chosen character
// type 0..3 (also stored in CurrentCharacter), -1 to go back to the title,
// or -99 when the program must end (the window was closed). A stage outside
// the table is logged and returns -1 at once.
int RunCharacterSelect(int stage);
