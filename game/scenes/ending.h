#pragma once
// The ending screen after the last stage: open the link page or go back to
// the title.

// Runs the screen until the player chooses. Returns -1 to go back to the
// title (after the fade out), -99 when the program must end: the window was
// closed first, or the link page was opened (the screen then returns -1 if
// back had been chosen before).
int RunEnding();
