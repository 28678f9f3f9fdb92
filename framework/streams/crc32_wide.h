#pragma once
// The wide path of CRC-32: carry-less multiplication (PCLMUL).
#include <cstddef>
#include <cstdint>

// Folds data[0, n) into the CRC register c (the running value, not
// inverted) and returns the register; n is at least 64 and a multiple of 16.
// Only for processors that have the wide path (framework/util/cpu_path.h).
std::uint32_t NyxCrc32FoldWide(const std::uint8_t* data, std::size_t n, std::uint32_t c);
