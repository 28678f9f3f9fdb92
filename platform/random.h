#pragma once
// The library's random integers.
#include <cstdint>

namespace platform {

// A random integer 0..n inclusive (n + 1 values); 0 when n <= 0.
int RandomInt(int n);

// Restarts the generator from seed (the program seeds it from the time once).
void SeedRandom(std::uint32_t seed);

}  // namespace platform
