#pragma once
// Scripted input for tests that drive the whole program: rules that fire on
// lines of the test trace (platform/test_trace.h) and queue input steps,
// which run in order at the main thread's message pumps (a modal dialog's
// message loop counts as one).
//
// A rule is a line "on PREFIX: STEP; STEP..." (fires on every trace line
// that begins with PREFIX) or "on PREFIX #k: STEP..." (fires on the k-th
// such line only); PREFIX holds no ": ". Empty lines and lines that begin
// with "#" are skipped. The steps:
//   wait N             the steps after it run N pumps later
//   key NAME down|up   a key event (held Alt, Shift and Ctrl keys modify
//                      later ones)
//   tap NAME           the key down, and up one pump later
//   type TEXT          typed text (UTF-8)
//   mouse X Y          the pointer to screen pixel (X, Y) (a dialog's own
//                      pixel while one runs)
//   click X Y          the pointer there, the left button down one pump
//                      later and up the pump after
//   close              the window's close box
// NAME is a key name as the window system spells it ("Return", "Tab",
// "Left Alt", "F4").

namespace platform::test {

// Reads the rules from the UTF-8 file at path, which then listen to every
// traced line. Returns false, with a log line, when the file cannot be
// read or a line is no rule; then no rule is taken.
bool LoadInputScript(const char* path);

}  // namespace platform::test
