#pragma once
// The scripted input's share of the message pumps.

namespace platform::detail {

// Runs the queued input steps that are due; main thread, at each message
// pump and each turn of a modal dialog's loop.
void RunScriptedInput();

}  // namespace platform::detail
