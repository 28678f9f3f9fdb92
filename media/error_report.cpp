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
  platform::LogWrite("SDL Error:");
  return platform::LogWrite(text);
}
