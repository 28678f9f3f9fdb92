#pragma once
// Reproducible data of the kinds an archive holds, for the round trips of
// the tests and for the benchmarks: script text, 8-bit bitmap rows with long
// runs, 16-bit PCM sound, and noise.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gca {

std::vector<std::uint8_t> SampleText(std::size_t size, std::uint32_t seed);
std::vector<std::uint8_t> SampleBitmapRows(std::size_t size, std::uint32_t seed);
std::vector<std::uint8_t> SamplePcm(std::size_t size, std::uint32_t seed);
std::vector<std::uint8_t> SampleNoise(std::size_t size, std::uint32_t seed);
// The four kinds in turns of 64 KiB.
std::vector<std::uint8_t> SampleMixed(std::size_t size, std::uint32_t seed);

}  // namespace gca
