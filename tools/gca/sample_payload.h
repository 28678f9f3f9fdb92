#pragma once
// Sample member data of the kinds an archive of the game holds: text,
// rows of 8-bit bitmaps, 16-bit PCM sound and incompressible noise.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gca {

// size bytes cycling through the four kinds in pieces of 64 KiB, the same
// bytes for the same seed.
std::vector<std::uint8_t> MixedPayload(std::size_t size, std::uint32_t seed);

}  // namespace gca
