#pragma once
// The library's log. It writes nothing unless switched on: the game switches
// it off before start-up, and the environment variable KAME_LOG routes it for
// debugging ("stderr", or a file path to append to) whatever the game says.
#include <cstdarg>

namespace platform {

// Writes one printf-style line (at most 4095 characters) and a line end.
// Returns 0 when the line was written or captured, -1 while the log is off.
int LogPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int LogVPrintf(const char* format, va_list args);

// Writes text as it stands: no format characters are interpreted and no
// line end is added.
int LogWrite(const char* text);

// The game's switch for the log output (off by default).
void SetLogOutput(bool on);

}  // namespace platform
