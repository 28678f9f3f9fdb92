#include "platform/random.h"

#include <chrono>
#include <random>

#include "platform/detail/lock.h"

namespace platform {
namespace {

std::mt19937& Engine() {
  static std::mt19937 engine(static_cast<std::uint32_t>(
      std::chrono::steady_clock::now().time_since_epoch().count()));
  return engine;
}

}  // namespace

int RandomInt(int n) {
  if (n <= 0) return 0;
  detail::PlatformGuard guard(detail::PlatformLock());
  // Multiply-shift reduction: the same values on every standard library,
  // unlike std::uniform_int_distribution. Its bias for n far below 2^32 is
  // below one part in a million.
  const std::uint64_t range = static_cast<std::uint64_t>(n) + 1;
  return static_cast<int>((static_cast<std::uint64_t>(Engine()()) * range) >> 32);
}

void SeedRandom(std::uint32_t seed) {
  detail::PlatformGuard guard(detail::PlatformLock());
  Engine().seed(seed);
}

}  // namespace platform
