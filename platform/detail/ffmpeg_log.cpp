/*
 * Installs a process-wide FFmpeg callback that formats each error message into a local buffer and
 * passes it to LogPrintf.
 */
#include "platform/detail/ffmpeg_log.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstdarg>
#include <cstring>
#include <mutex>

#include "platform/log.h"

namespace platform::detail {
namespace {

void WriteFfmpegLine(void* context, int level, const char* format, va_list args) {
  // FFmpeg calls a custom callback for messages of every level, so the level set below takes
  // effect only through this test.
  if (level > av_log_get_level()) return;
  char line[1024];
  int print_prefix = 1;
  va_list copy;
  va_copy(copy, args);
  av_log_format_line2(context, level, format, copy, line, sizeof line, &print_prefix);
  va_end(copy);
  // Trailing line ends are cut, and a message of nothing else is dropped.
  std::size_t length = std::strlen(line);
  while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r')) line[--length] = '\0';
  if (length > 0) LogPrintf("movie: %s", line);
}

}  // namespace

void RouteFfmpegLog() {
  static std::once_flag once;
  std::call_once(once, [] {
    av_log_set_level(AV_LOG_ERROR);
    av_log_set_callback(WriteFfmpegLine);
  });
}

}  // namespace platform::detail
