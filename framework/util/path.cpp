#include "framework/util/path.h"

#include <glob.h>

#include "framework/util/critical_section.h"
#include "framework/util/sjis.h"

namespace {

// Built on first use and kept until the process ends, so that any static
// initialiser or late thread finds them ready.
NyxCriticalSection& BaseDirectoryLock() {
  static NyxCriticalSection lock;
  return lock;
}

std::string& BaseDirectory() {
  static std::string directory;
  return directory;
}

class BaseDirectoryGuard {
 public:
  BaseDirectoryGuard() { BaseDirectoryLock().Enter(); }
  ~BaseDirectoryGuard() { BaseDirectoryLock().Leave(); }
  BaseDirectoryGuard(const BaseDirectoryGuard&) = delete;
  BaseDirectoryGuard& operator=(const BaseDirectoryGuard&) = delete;
};

std::string CopyBaseDirectory() {
  BaseDirectoryGuard guard;
  return BaseDirectory();
}

// A glob(3) pattern in which only '*' and '?' are wildcards: brackets and
// backslashes (the latter only second bytes, after ToSystemPath) are quoted.
std::string WildcardPattern(const std::string& path) {
  std::string pattern;
  pattern.reserve(path.size());
  for (const char ch : path) {
    if (ch == '[' || ch == ']' || ch == '\\') pattern += '\\';
    pattern += ch;
  }
  return pattern;
}

}  // namespace

std::string JoinPath(const std::string& directory, const std::string& name) {
  const int last = static_cast<int>(directory.size()) - 1;
  const int backslash = SjisFindLastChar(directory.c_str(), '\\');
  const int colon = SjisFindLastChar(directory.c_str(), ':');
  if (backslash == last || colon == last) return directory + name;
  return directory + '\\' + name;
}

std::string MakeFullPath(const std::string& path) {
  const std::string base = CopyBaseDirectory();
  if (path.starts_with("\\\\")) return path;
  if (path.find(':') != std::string::npos) return path;
  if (path.starts_with('\\')) {
    const int colon = SjisFindLastChar(base.c_str(), ':');
    return base.substr(0, static_cast<std::size_t>(colon + 1)) + path;
  }
  return JoinPath(base, path);
}

int FileExists(const std::string& path) {
  const std::string pattern = WildcardPattern(ToSystemPath(MakeFullPath(path)));
  int flags = GLOB_NOSORT;
#ifdef GLOB_PERIOD
  flags |= GLOB_PERIOD;  // wildcards match names that begin with a dot too
#endif
  glob_t found{};
  const int result = glob(pattern.c_str(), flags, nullptr, &found);
  const int exists = result == 0 && found.gl_pathc > 0 ? 1 : 0;
  globfree(&found);
  return exists;
}

void SetBaseDirectory(const std::string& directory) {
  BaseDirectoryGuard guard;
  BaseDirectory() = directory;
}

std::string ToSystemPath(const std::string& path) {
  std::string converted = path;
  for (std::size_t i = 0; i < converted.size(); ++i) {
    const auto b = static_cast<unsigned char>(converted[i]);
    if (b == '\\') {
      converted[i] = '/';
    } else if (SjisIsLeadByte(b) != 0 && i + 1 < converted.size() &&
               SjisIsTrailByte(static_cast<unsigned char>(converted[i + 1])) != 0) {
      ++i;  // a double-byte character: its second byte may be 0x5C
    }
  }
  return converted;
}
