#pragma once
// The modal yes/no dialog that asks whether to leave the battle or the
// character select, drawn over the caller's screen.

// cursor_shown: 1 when the caller's screen already shows the mouse cursor,
// 0 when it hides it (the dialog then shows it while it runs). Returns -1
// for yes (leave), 1 for no (stay), -99 when the program must end.
int RunExitDialog(int cursor_shown);
