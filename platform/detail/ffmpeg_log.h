#pragma once
// FFmpeg's own error messages, sent to the library's log.

namespace platform::detail {

// Installs the route once; later calls do nothing.
void RouteFfmpegLog();

}  // namespace platform::detail
