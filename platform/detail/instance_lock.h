#pragma once
// Where the instance lock lives.
#include <string>

namespace platform::detail {

// The lock file's path for name; empty when the name is empty or holds "/".
std::string InstanceLockPath(const char* name);

}  // namespace platform::detail
