#pragma once
// The error report of the music player: formats a printf-style text into a
// buffer of 2048 bytes (longer text is cut) and writes "SDL Error:" and the
// text to the library log as one line. Returns the log's result (-1 while it
// is off).
//
// SDL's own error function has the same role and signature, but the name
// belongs to SDL on this platform, so the report keeps a name of its own.
int ReportGError(const char* format, ...) __attribute__((format(printf, 1, 2)));
