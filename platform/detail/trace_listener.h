#pragma once
// What listens to the test trace besides its file: the scripted input, which
// fires its rules on the lines.
#include <string>

namespace platform::detail {

// Starts tracing even without a trace file, for the scripted input.
void ListenToTrace();

// Hands one traced line (UTF-8) to the scripted input; any thread.
void FireInputRules(const std::string& line);

}  // namespace platform::detail
