/*
 * Packs written-out decisions into coder bytes and spells integers as such decisions.
 */
#include "tests/framework/code_bits_fixture.h"

std::vector<std::uint8_t> CodeBits(const std::string& bits) {
  std::vector<std::uint8_t> stream = {0x00};
  // Starting at 8 makes the first decision open a new byte after the leading one.
  int used = 8;
  for (const char c : bits) {
    if (c != '0' && c != '1') continue;
    if (used == 8) {
      stream.push_back(0);
      used = 0;
    }
    if (c == '1') stream.back() = static_cast<std::uint8_t>(stream.back() | (0x80 >> used));
    ++used;
  }
  return stream;
}

std::string IntegerBits(std::uint32_t value) {
  int k = 0;
  while (k < 32 && (value >> k) != 0) ++k;
  // For 5, k is 3: "000", then "1", then the low bits "01", giving "000101".
  std::string bits(static_cast<std::size_t>(k), '0');
  if (k < 32) bits += '1';
  for (int i = k - 2; i >= 0; --i) bits += ((value >> i) & 1) != 0 ? '1' : '0';
  return bits;
}
