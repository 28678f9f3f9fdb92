/*
 * Turns the bytes into symbols, each with a run length if params asks for it, and codes both
 * through adaptive models that live for one call. The byte of the previous run, not its symbol,
 * selects the order-1 cells for symbol and length alike, so context changes only after both are
 * coded.
 */
#include "tools/gca/stage_encoder.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <stdexcept>

#include "framework/archive/gcf_format.h"
#include "tools/gca/range_encoder.h"

namespace gca {

namespace {

// Only 32-bit cells, 74016 of them, so that one fill can set the whole struct to even chances; at
// 296064 bytes it is kept on the heap.
struct Models {
  std::uint32_t order0_symbols[256];
  std::uint32_t order0_lengths[32];
  std::uint32_t order1_symbols[256][256];
  std::uint32_t order1_lengths[256][32];
};

}  // namespace

std::vector<std::uint8_t> EncodeStage(const std::uint8_t* data, std::uint32_t n, std::uint32_t params) {
  const auto [move_to_front, run_lengths, symbol_weight, length_weight, symbol_shift0, length_shift0, symbol_shift1,
              length_shift1] = SplitGcfStageParams(params);
  if (symbol_weight > 4 || length_weight > 4) throw std::invalid_argument("mixing weight above 4");

  auto models = std::make_unique<Models>();
  std::fill_n(&models->order0_symbols[0], sizeof(Models) / sizeof(std::uint32_t), 2048u);

  RangeEncoder encoder;
  std::uint8_t table[256];
  std::iota(table, table + 256, 0);
  std::uint32_t context = 0;
  std::uint32_t pos = 0;
  while (pos < n) {
    const std::uint8_t byte = data[pos];
    std::uint32_t run = 1;
    if (run_lengths) {
      while (pos + run < n && data[pos + run] == byte) ++run;
    }

    std::uint32_t symbol = byte;
    if (move_to_front) {
      const auto index = static_cast<std::uint32_t>(std::find(table, table + 256, byte) - table);
      std::memmove(table + 1, table, index);
      table[0] = byte;
      // With runs on, a byte never follows itself, so index 0 can occur only for a first run of
      // zeros. It becomes 255 and every other index drops by one: 1 gives 0.
      symbol = run_lengths ? (index + 255) & 0xFF : index;
    }

    if (symbol_weight == 0) {
      encoder.EncodeBits(models->order0_symbols, 8, symbol_shift0, symbol);
    } else if (symbol_weight == 2) {
      // Weight 2 mixes to the same chance as the general formula, since (2a + 2b) >> 2 equals (a +
      // b) >> 1.
      encoder.EncodeBitsEven(models->order0_symbols, models->order1_symbols[context], 8, symbol_shift0,
                             symbol_shift1, symbol);
    } else {
      encoder.EncodeBitsMixed(models->order0_symbols, models->order1_symbols[context], 8, symbol_shift0,
                              symbol_shift1, symbol_weight, symbol);
    }
    if (run_lengths) {
      if (length_weight == 0) {
        // A run has at least one byte, so a single byte is coded as 0.
        encoder.EncodeInt(models->order0_lengths, 32, length_shift0, run - 1);
      } else {
        encoder.EncodeIntMixed(models->order0_lengths, models->order1_lengths[context], 32, length_shift0,
                               length_shift1, length_weight, run - 1);
      }
    }
    context = byte;
    pos += run;
  }
  return encoder.Finish();
}

std::vector<std::uint8_t> EncodeStageFixed(const std::uint8_t* data, std::uint32_t n) {
  return EncodeStage(data, n, kGcfFixedStageParams);
}

}  // namespace gca
