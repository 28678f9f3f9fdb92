#include "platform/system_language.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace platform {

bool SystemLanguageIsJapanese() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] == '\0') continue;
    // language[_territory][.codeset][@modifier]: the language must be "ja"
    // itself, not a longer code that starts with it (strchr also finds the
    // terminator, so "ja" alone counts).
    return std::strncmp(value, "ja", 2) == 0 && std::strchr("_.@", value[2]) != nullptr;
  }
  return false;
}

}  // namespace platform
