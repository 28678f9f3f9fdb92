#pragma once
// The adaptive models of the entropy stage. Every cell is a u32 chance of a
// 0 decision in 4096ths. Symbol trees are 8-bit bit trees (cell 1 the root,
// children of k at 2k and 2k + 1); length models have one cell per
// position of the unary part of an integer.
#include <cstdint>

struct NyxEntropyModels {
  static constexpr int kTreeCells = 256;
  static constexpr int kLengthCells = 32;
  static constexpr std::uint32_t kInitialCell = 2048;

  std::uint32_t order0_symbols[kTreeCells];
  std::uint32_t order0_lengths[kLengthCells];
  // One tree and one length model per context byte (the previous output
  // byte).
  std::uint32_t order1_symbols[256][kTreeCells];
  std::uint32_t order1_lengths[256][kLengthCells];
};
