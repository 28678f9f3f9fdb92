#pragma once
// Seams for the tests of the system services.
#include <string>
#include <vector>

namespace platform::test {

// Calls the registered graphics-restore callback as the window system would
// after losing the graphics; returns its result, or -1 when none is set.
int RunGraphicsRestoreCallback();

// While on, OpenWithShell records the argument vector it would start
// instead of starting it.
void RecordShellOpens(bool on);
std::vector<std::vector<std::string>> TakeShellOpens();

}  // namespace platform::test
