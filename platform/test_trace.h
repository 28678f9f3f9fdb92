#pragma once
// The program's test trace: one line per act of the program (screens
// entered and left, log lines, music, sounds, movies, shell opens, saves,
// message boxes, the exit code), in UTF-8, each line flushed at once, for
// tests that watch the program from outside. Tracing observes only: it never
// changes what the program does. Off unless started; while off, a trace call
// costs the test of one flag.

namespace platform::test {

// Starts writing the trace to the file at path (created or emptied). Returns
// false, writing to no file, when it cannot be opened.
bool TraceTo(const char* path);

// Whether trace lines are wanted: a trace file is open or scripted input
// (platform/test_input_script.h) listens to them.
bool Tracing();

// Traces one printf-style line of Shift-JIS text (written as UTF-8; line
// feeds inside become "\n"). Any thread; nothing while tracing is off.
void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace platform::test
