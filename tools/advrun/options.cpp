/*
 * Turns the command-line arguments into run options and a list of script files in one pass from
 * left to right. An argument that does not begin with two dashes is a file; any other takes the
 * argument after it as its value, which goes through a number or key-list parser or is kept as a
 * name. The first bad argument ends the pass with a message, and whatever was stored before it
 * stays in the caller's objects.
 */
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "tools/advrun/advrun.h"

namespace advrun {
namespace {

// A whole decimal number, the whole text of it.
bool ParseNumber(const std::string& text, int& value) {
  // Without this test an empty text would pass as 0, since strtol would stop at once on the
  // closing zero.
  if (text.empty()) return false;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old error would
  // otherwise reject a good number.
  errno = 0;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  if (*end != 0 || errno != 0 || parsed < INT_MIN || parsed > INT_MAX) return false;
  value = static_cast<int>(parsed);
  return true;
}

// "odd", "even", "all", N or A-B, comma-separated.
bool ParseKeys(const std::string& list, Options& options) {
  std::size_t start = 0;
  // The <= lets an empty last item through to be refused: in "3," the second pass starts at 2, the
  // list's size, and finds an empty text that is no number.
  while (start <= list.size()) {
    std::size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    const std::string item = list.substr(start, end - start);
    start = end + 1;
    // Searching from the second character leaves a leading minus to the number, so "-5" is one
    // frame and "-5-8" splits into -5 and 8.
    const std::size_t dash = item.find('-', 1);
    int first = 0;
    int last = 0;
    if (item == "odd") {
      options.keysOdd = true;
    } else if (item == "even") {
      options.keysEven = true;
    } else if (item == "all") {
      options.keysAll = true;
    } else if (dash != std::string::npos && ParseNumber(item.substr(0, dash), first) &&
               ParseNumber(item.substr(dash + 1), last)) {
      options.keyFrames.emplace_back(first, last);
    } else if (ParseNumber(item, first)) {
      options.keyFrames.emplace_back(first, first);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, Options& options, std::vector<std::string>& files,
                  std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.rfind("--", 0) != 0) {
      files.push_back(arg);
      continue;
    }
    // Comes before the name is looked at, so an unknown option at the very end is reported as
    // needing a value.
    if (i + 1 >= args.size()) {
      error = arg + " needs a value";
      return false;
    }
    const std::string& value = args[++i];
    bool ok = true;
    if (arg == "--keys") {
      ok = ParseKeys(value, options);
    } else if (arg == "--esc") {
      ok = ParseNumber(value, options.esc);
    } else if (arg == "--close") {
      ok = ParseNumber(value, options.close);
    } else if (arg == "--max") {
      ok = ParseNumber(value, options.max);
    } else if (arg == "--random") {
      ok = ParseNumber(value, options.random);
    } else if (arg == "--voice") {
      ok = ParseNumber(value, options.voice);
    } else if (arg == "--movie") {
      ok = ParseNumber(value, options.movie);
    } else if (arg == "--absent") {
      options.absent.push_back(value);
    } else {
      error = "unknown option " + arg;
      return false;
    }
    if (!ok) {
      error = "bad value for " + arg + ": " + value;
      return false;
    }
  }
  return true;
}

}  // namespace advrun
