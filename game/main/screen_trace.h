#pragma once
// The screens' lines in the test trace: "screen NAME ARGS" when a screen
// function is entered and "return NAME VALUE" when it leaves.
#include <string>

#include "platform/test_trace.h"

class ScreenTrace {
 public:
  template <typename... Args>
  explicit ScreenTrace(const char* name, const Args&... args) : name_(name) {
    if (!platform::test::Tracing()) return;
    std::string line = std::string("screen ") + name;
    ((line += ' ', line += Text(args)), ...);
    platform::test::Trace("%s", line.c_str());
  }

  // Traces the screen's result and returns it.
  int Leave(int value) const {
    platform::test::Trace("return %s %d", name_, value);
    return value;
  }

 private:
  static std::string Text(int value) { return std::to_string(value); }
  static std::string Text(const char* text) { return text != nullptr ? text : "(null)"; }

  const char* name_;
};
