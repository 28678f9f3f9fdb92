/*
 * Made on the first call, so static initialisers may use it too.
 */
#include "platform/detail/lock.h"

namespace platform::detail {

std::recursive_mutex& PlatformLock() {
  static std::recursive_mutex lock;
  return lock;
}

}  // namespace platform::detail
