#include "platform/log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/detail/log_capture.h"
#include "platform/test_trace.h"

namespace platform {
namespace {

constexpr std::size_t kLineLimit = 4096;

struct LogState {
  std::mutex mutex;
  bool on = false;
  bool capturing = false;
  std::string captured;
  std::string traced;  // the trace's current line, until its line end
};

LogState& State() {
  static LogState state;
  return state;
}

// Where the environment sends the log: null when KAME_LOG is unset or empty.
std::FILE* EnvironmentTarget() {
  static std::FILE* target = [] () -> std::FILE* {
    const char* where = std::getenv("KAME_LOG");
    if (where == nullptr || *where == '\0') return nullptr;
    if (std::strcmp(where, "stderr") == 0) return stderr;
    std::FILE* file = std::fopen(where, "a");
    return file != nullptr ? file : stderr;
  }();
  return target;
}

// Whether a line would go anywhere: to the capture, the test trace or a
// target.
bool Wanted() {
  if (test::Tracing()) return true;
  LogState& state = State();
  std::lock_guard<std::mutex> guard(state.mutex);
  return state.capturing || state.on || EnvironmentTarget() != nullptr;
}

// The test trace takes every line, whether the log is on or not.
void TraceLine(LogState& state, const char* text, bool line_end) {
  if (!test::Tracing()) return;
  std::string line;
  {
    std::lock_guard<std::mutex> guard(state.mutex);
    state.traced += text;
    if (!line_end) return;
    line.swap(state.traced);
  }
  test::Trace("log %s", line.c_str());
}

// Writes text as it stands, followed by a line end when asked.
int Emit(const char* text, bool line_end) {
  LogState& state = State();
  TraceLine(state, text, line_end);
  std::lock_guard<std::mutex> guard(state.mutex);
  bool written = false;
  if (state.capturing) {
    state.captured += text;
    if (line_end) state.captured += '\n';
    written = true;
  }
  std::FILE* target = EnvironmentTarget();
  if (target == nullptr && state.on) target = stderr;
  if (target != nullptr) {
    std::fputs(text, target);
    if (line_end) std::fputc('\n', target);
    std::fflush(target);
    written = true;
  }
  return written ? 0 : -1;
}

}  // namespace

int LogVPrintf(const char* format, va_list args) {
  // The game logs as it loads while the log is off: formatting waits until
  // a line is wanted.
  if (!Wanted()) return -1;
  char line[kLineLimit];
  std::vsnprintf(line, sizeof line, format, args);
  return Emit(line, true);
}

int LogPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int result = LogVPrintf(format, args);
  va_end(args);
  return result;
}

int LogWrite(const char* text) { return Emit(text != nullptr ? text : "", false); }

void SetLogOutput(bool on) {
  LogState& state = State();
  std::lock_guard<std::mutex> guard(state.mutex);
  state.on = on;
}

namespace detail {

void StartLogCapture() {
  LogState& state = State();
  std::lock_guard<std::mutex> guard(state.mutex);
  state.capturing = true;
  state.captured.clear();
}

std::vector<std::string> TakeCapturedLog() {
  LogState& state = State();
  std::lock_guard<std::mutex> guard(state.mutex);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < state.captured.size()) {
    std::size_t end = state.captured.find('\n', start);
    if (end == std::string::npos) end = state.captured.size();
    lines.push_back(state.captured.substr(start, end - start));
    start = end + 1;
  }
  state.captured.clear();
  return lines;
}

void StopLogCapture() {
  LogState& state = State();
  std::lock_guard<std::mutex> guard(state.mutex);
  state.capturing = false;
  state.captured.clear();
}

}  // namespace detail
}  // namespace platform
