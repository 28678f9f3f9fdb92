#include "platform/random.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <random>
#include <vector>

#include "platform/detail/lock.h"

namespace platform {
namespace {

std::mt19937& Engine() {
  static std::mt19937 engine(static_cast<std::uint32_t>(
      std::chrono::steady_clock::now().time_since_epoch().count()));
  return engine;
}

// Values a test scripted for the next calls; empty unless a test set them.
std::deque<int>& Scripted() {
  static std::deque<int> values;
  return values;
}

}  // namespace

int RandomInt(int n) {
  detail::PlatformGuard guard(detail::PlatformLock());
  if (!Scripted().empty()) {
    const int value = Scripted().front();
    Scripted().pop_front();
    return std::clamp(value, 0, std::max(n, 0));
  }
  if (n <= 0) return 0;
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

namespace test {

void ScriptRandom(const std::vector<int>& values) {
  detail::PlatformGuard guard(detail::PlatformLock());
  Scripted().assign(values.begin(), values.end());
}

int ScriptedRandomLeft() {
  detail::PlatformGuard guard(detail::PlatformLock());
  return static_cast<int>(Scripted().size());
}

}  // namespace test

}  // namespace platform
