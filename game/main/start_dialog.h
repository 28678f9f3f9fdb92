#pragma once
// The start-up dialog, shown before the library starts: full screen, a
// 640 x 480 window or quit, with a help box that explains the button last
// touched by the mouse or the focus.
#include "platform/dialog.h"

// Runs the dialog. instance stands for the program's instance, which this
// platform does not need to find the dialog's resources. Returns 0 for full
// screen, 1 for a window, -1 for quit, also when the dialog cannot be made.
int ShowStartDialog(int instance);

// The dialog's procedure: the three buttons end the dialog, the close box
// quits, and the mouse over the dialog itself brings back the general notice.
int StartDialogProc(int window, platform::DialogMessage message, int param1, int param2);

// The procedure that takes the place of a button's standard one: on the
// focus or the mouse it shows help text kTextIndex (0 for button 1002, 1 for
// 1003, 2 for 1004); every message then goes on to the standard procedure,
// whose answer it returns.
template <int kTextIndex>
int StartDialogButtonProc(int window, platform::DialogMessage message, int param1, int param2);
