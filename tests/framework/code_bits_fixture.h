#pragma once
// Coder streams written out by hand. While every decision is taken with
// chance 2048 from a cell that has not adapted (a fresh cell, or any cell
// under a shift of 12 or more), the range stays a power of two and each
// decision is one bit of the code: the stream is the coder's leading byte
// followed by the decisions, most significant bit first.
#include <cstdint>
#include <string>
#include <vector>

// The stream of the decisions in bits ('0' and '1'; anything else, such as
// the spaces that group them, is skipped), padded with zero bits.
std::vector<std::uint8_t> CodeBits(const std::string& bits);

// The decisions of an integer of 32 positions: k zeros, a 1 (unless k is
// 32), then for k >= 2 the k - 1 bits of value below its top bit, where k
// is the number of value's significant bits (0 for 0).
std::string IntegerBits(std::uint32_t value);
