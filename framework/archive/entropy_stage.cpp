// The entropy stage of a compressed block: byte symbols from adaptive bit
// trees (order 0, or a weighted mix of order 0 and order 1 keyed by the
// previous output byte), optionally move-to-front indexes, optionally each
// followed by a run length.
#include <algorithm>
#include <cstring>
#include <numeric>

#include "framework/archive/archive_reader.h"
#include "framework/archive/gcf_format.h"
#include "framework/archive/range_decoder.h"
#include "framework/util/exception.h"

namespace {

// Each time the stage output passes another 64 KiB, the block's progress
// grows by half of that and is reported.
constexpr std::uint32_t kProgressStep = 65536;
constexpr std::uint64_t kProgressShare = 32768;

}  // namespace

void NyxArchiveReader::ResetModels() {
  ResetOrder0Models();
  std::fill_n(&models_.order1_symbols[0][0], 256 * NyxEntropyModels::kTreeCells, NyxEntropyModels::kInitialCell);
  std::fill_n(&models_.order1_lengths[0][0], 256 * NyxEntropyModels::kLengthCells, NyxEntropyModels::kInitialCell);
}

void NyxArchiveReader::ResetOrder0Models() {
  std::fill_n(models_.order0_symbols, NyxEntropyModels::kTreeCells, NyxEntropyModels::kInitialCell);
  std::fill_n(models_.order0_lengths, NyxEntropyModels::kLengthCells, NyxEntropyModels::kInitialCell);
}

int NyxArchiveReader::DecodeStage(std::uint8_t* out, NyxMemoryStream* input, std::uint32_t n,
                                  std::uint32_t params) {
  if (n > kStageBufferSize) throw NyxException(NyxException::ReadFailed);
  const auto [move_to_front, run_lengths, symbol_weight, length_weight, symbol_shift0, length_shift0, symbol_shift1,
              length_shift1] = SplitGcfStageParams(params);

  NyxRangeDecoder decoder;
  decoder.Attach(input);
  decoder.Start();
  if (symbol_weight == 0 && length_weight == 0) {
    ResetOrder0Models();
  } else {
    ResetModels();
  }

  std::uint8_t table[256];
  std::iota(table, table + 256, 0);
  std::uint32_t context = 0;
  std::uint32_t pos = 0;
  std::uint32_t threshold = kProgressStep;
  while (pos < n) {
    std::uint32_t symbol;
    if (symbol_weight == 0) {
      symbol = decoder.DecodeBits(models_.order0_symbols, 8, symbol_shift0);
    } else if (symbol_weight == 2) {
      symbol = decoder.DecodeBitsEven(models_.order0_symbols, models_.order1_symbols[context], 8, symbol_shift0,
                                      symbol_shift1);
    } else {
      symbol = decoder.DecodeBitsMixed(models_.order0_symbols, models_.order1_symbols[context], 8, symbol_shift0,
                                       symbol_shift1, symbol_weight);
    }
    std::uint32_t length = 0;
    if (run_lengths) {
      if (length_weight == 0) {
        length = decoder.DecodeInt(models_.order0_lengths, NyxEntropyModels::kLengthCells, length_shift0);
      } else {
        length = decoder.DecodeIntMixed(models_.order0_lengths, models_.order1_lengths[context],
                                        NyxEntropyModels::kLengthCells, length_shift0, length_shift1, length_weight);
      }
    }

    std::uint8_t byte;
    if (move_to_front) {
      // With run lengths no run follows one of the same byte, so index 0
      // can only open the block: the stream carries index - 1.
      const std::uint32_t index = run_lengths ? (symbol + 1) & 0xFF : symbol;
      byte = table[index];
      std::memmove(table + 1, table, index);
      table[0] = byte;
    } else {
      byte = static_cast<std::uint8_t>(symbol);
    }

    const std::uint64_t count = static_cast<std::uint64_t>(length) + 1;
    if (pos + count > n) throw NyxException(NyxException::ReadFailed);
    if (count == 1) {
      out[pos] = byte;
    } else {
      std::memset(out + pos, byte, count);
    }
    pos += static_cast<std::uint32_t>(count);
    context = byte;

    if (pos > threshold) {
      threshold += kProgressStep;
      progress_in_block_ += kProgressShare;
      Progress(progress_done_ + progress_in_block_, progress_total_);
    }
  }
  return 1;
}

int NyxArchiveReader::DecodeStageFixed(std::uint8_t* out, NyxMemoryStream* input, std::uint32_t n) {
  return DecodeStage(out, input, n, kGcfFixedStageParams);
}
