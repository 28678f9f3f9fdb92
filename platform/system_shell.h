#pragma once
// The shell's "open" of a local file.

namespace platform {

// Opens the file with the desktop's program for it ("xdg-open"). The path
// is Shift-JIS with "\" or "/" between its parts, absolute or relative to
// the current directory. The program runs on its own: nothing waits for it,
// and a failure to start it is only logged.
void OpenWithShell(const char* sjis_path);

}  // namespace platform
