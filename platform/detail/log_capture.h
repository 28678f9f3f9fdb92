#pragma once
// Capture of log lines, for the test seams.
#include <string>
#include <vector>

namespace platform::detail {

void StartLogCapture();
std::vector<std::string> TakeCapturedLog();
void StopLogCapture();

}  // namespace platform::detail
