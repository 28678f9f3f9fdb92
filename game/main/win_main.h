#pragma once
// The program's entry: the start-up checks and set-up in their fixed order,
// the scene flow, and the shut-down.

// Runs the whole life of the program. Returns the exit code: 0 after a
// normal shut-down (also when the window was closed), -1 when another
// instance runs, the start-up dialog was quit or the library cannot start,
// 1 when the system's language is not Japanese.
int WinMain();
