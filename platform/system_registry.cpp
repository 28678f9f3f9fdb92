#include "platform/system_registry.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/log.h"
#include "platform/regular_file.h"

namespace platform {
namespace {

// A registry file larger than this is not one this platform wrote or a user
// typed; it is ignored rather than read.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

std::string SettingsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return std::string(config) + "/kame/registry.conf";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/kame/registry.conf";
  return std::string();
}

bool ReadSettingsFile(std::string* contents) {
  const std::string path = SettingsPath();
  if (path.empty()) return false;
  // Only a regular file is read (anything else is logged by the open).
  const int fd = OpenRegularFile(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  contents->resize(kMaxFileBytes + 1);
  std::size_t got = 0;
  while (got < contents->size()) {
    const ssize_t n = ::read(fd, contents->data() + got, contents->size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  contents->resize(got);
  if (got > kMaxFileBytes) {
    LogPrintf("registry: %s is larger than %zu bytes, ignored", path.c_str(), kMaxFileBytes);
    return false;
  }
  return true;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The text of the line whose key is wanted, if there is one.
bool FindValue(std::string_view contents, std::string_view wanted, std::string_view* value) {
  while (!contents.empty()) {
    const std::size_t end = contents.find('\n');
    std::string_view line = contents.substr(0, end);
    contents.remove_prefix(end == std::string_view::npos ? contents.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    if (SameName(TrimSpaces(line.substr(0, equals)), wanted)) {
      *value = line.substr(equals + 1);
      return true;
    }
  }
  return false;
}

}  // namespace

int ReadMachineSetting(const char* key_path, const char* value_name, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return -1;
  buffer[0] = '\0';
  if (key_path == nullptr || value_name == nullptr) return -1;
  std::string contents;
  if (!ReadSettingsFile(&contents)) return -1;
  const std::string wanted = std::string(key_path) + "\\" + value_name;
  std::string_view value;
  if (!FindValue(contents, wanted, &value)) return -1;
  // A value that does not fit, or that holds a zero byte, would reach the
  // caller as another text than the one stored.
  if (value.size() >= static_cast<std::size_t>(size) || value.find('\0') != std::string_view::npos) return -1;
  std::memcpy(buffer, value.data(), value.size());
  buffer[value.size()] = '\0';
  return static_cast<int>(value.size());
}

}  // namespace platform
