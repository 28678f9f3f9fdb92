/*
 * Formats printf-style Shift-JIS text into one UTF-8 line, writes it to the trace file when one is
 * open, and hands it to the input rules. One shared state serves the callers: an atomic flag lets
 * a trace call leave early, while the mutex guards the file. Opening a file or starting to listen
 * raises the flag.
 */
#include "platform/test_trace.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "platform/detail/trace_listener.h"
#include "platform/sjis_text.h"

namespace platform {
namespace {

constexpr std::size_t kLineLimit = 4096;

struct TraceState {
  std::atomic<bool> on{false};
  std::mutex mutex;
  std::FILE* file = nullptr;
};

TraceState& State() {
  static TraceState state;
  return state;
}

// A trace line is one line: line ends inside the text are spelled out.
std::string OneLine(const std::string& utf8) {
  std::string line;
  for (const char c : utf8) {
    // Comparing single bytes is enough, since UTF-8 uses no byte below 0x80 inside a longer
    // character.
    if (c == '\n') {
      line += "\\n";
    } else if (c != '\r') {
      line += c;
    }
  }
  return line;
}

}  // namespace

namespace detail {

void ListenToTrace() { State().on.store(true); }

}  // namespace detail

namespace test {

bool TraceTo(const char* path) {
  TraceState& state = State();
  std::lock_guard<std::mutex> guard(state.mutex);
  if (state.file != nullptr) std::fclose(state.file);
  state.file = path != nullptr ? std::fopen(path, "w") : nullptr;
  if (state.file != nullptr) state.on.store(true);
  return state.file != nullptr;
}

bool Tracing() { return State().on.load(); }

void Trace(const char* format, ...) {
  TraceState& state = State();
  if (!state.on.load()) return;
  char sjis[kLineLimit];
  va_list args;
  va_start(args, format);
  std::vsnprintf(sjis, sizeof sjis, format, args);
  va_end(args);
  const std::string line = OneLine(SjisToUtf8(sjis));
  {
    std::lock_guard<std::mutex> guard(state.mutex);
    if (state.file != nullptr) {
      std::fputs(line.c_str(), state.file);
      std::fputc('\n', state.file);
      std::fflush(state.file);
    }
  }
  // Runs after the guard is released: the mutex is not recursive, so a rule that traced in turn
  // would otherwise deadlock.
  detail::FireInputRules(line);
}

}  // namespace test
}  // namespace platform
