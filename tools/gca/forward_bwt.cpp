#include "tools/gca/forward_bwt.h"

#include <divsufsort.h>

#include <stdexcept>

namespace gca {

// The rotations are sorted as the suffixes of the data written twice that
// start in its first copy: two rotations that differ do so within n bytes,
// where their suffixes compare alike, and equal rotations may stand in any
// order, since their rows invert to the same bytes.
BwtResult ForwardBwt(const std::uint8_t* data, std::uint32_t n) {
  BwtResult result;
  if (n == 0) return result;
  const std::size_t doubled = 2 * static_cast<std::size_t>(n);
  if (doubled > static_cast<std::size_t>(INT32_MAX)) throw std::length_error("block too long to sort");
  std::vector<std::uint8_t> twice(data, data + n);
  twice.insert(twice.end(), data, data + n);
  std::vector<saidx_t> suffixes(doubled);
  if (divsufsort(twice.data(), suffixes.data(), static_cast<saidx_t>(doubled)) != 0) {
    throw std::runtime_error("suffix sorting failed");
  }
  result.last_column.reserve(n);
  for (const saidx_t start : suffixes) {
    const auto s = static_cast<std::uint32_t>(start);
    if (s >= n) continue;
    if (s == 0) result.primary = static_cast<std::uint32_t>(result.last_column.size());
    result.last_column.push_back(data[(s + n - 1) % n]);
  }
  return result;
}

}  // namespace gca
