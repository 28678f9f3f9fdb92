#include "media/error_report.h"

#include <cstdarg>
#include <cstdio>

#include "platform/log.h"

int ReportGError(const char* format, ...) {
  char text[2048];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // "SDL Error:" and the text run on in one line, which then ends, so the
  // next line of the log starts on a line of its own.
  platform::LogWrite("SDL Error:");
  const int result = platform::LogWrite(text);
  platform::LogWrite("\n");
  return result;
}
