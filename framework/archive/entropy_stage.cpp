// The entropy stage of a compressed block: byte symbols from adaptive bit
// trees (order 0, or a weighted mix of order 0 and order 1 keyed by the
// previous output byte), optionally move-to-front indexes, optionally each
// followed by a run length.
#include <algorithm>
#include <numeric>

#include "framework/archive/archive_reader.h"
#include "framework/archive/gcf_format.h"
#include "framework/archive/stage_kernel.h"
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
  const GcfStageParams fields = SplitGcfStageParams(params);

  // The coder's start: the leading byte is dropped, the next one opens the
  // code.
  NyxStageState state;
  input->TakeByte();
  state.last = input->TakeByte();
  state.low = state.last >> 1;
  state.range = 0x80;
  state.cursor = input->GetCursor();
  state.end = input->GetStart() + input->GetCapacity();
  if (fields.symbol_weight == 0 && fields.length_weight == 0) {
    ResetOrder0Models();
  } else {
    ResetModels();
  }
  std::iota(state.table, state.table + 256, 0);

  // The kernel returns each time the output passes the mark, for the
  // progress report.
  NyxStageSetup setup{out,
                            n,
                            kProgressStep,
                            models_.order0_symbols,
                            &models_.order1_symbols[0][0],
                            models_.order0_lengths,
                            &models_.order1_lengths[0][0],
                            fields.symbol_shift0,
                            fields.symbol_shift1,
                            fields.length_shift0,
                            fields.length_shift1,
                            fields.symbol_weight,
                            fields.length_weight};
  const NyxStageKernel kernel = NyxSelectStageKernel(cpu_path_, fields);
  while (state.pos < n) {
    const NyxStageStop stop = kernel(state, setup);
    input->SetCursor(state.cursor, state.reached_end != 0);
    if (stop == NyxStageStop::Overrun) throw NyxException(NyxException::ReadFailed);
    if (stop == NyxStageStop::Mark) {
      setup.mark += kProgressStep;
      progress_in_block_ += kProgressShare;
      Progress(progress_done_ + progress_in_block_, progress_total_);
    }
  }
  return 1;
}

int NyxArchiveReader::DecodeStageFixed(std::uint8_t* out, NyxMemoryStream* input, std::uint32_t n) {
  return DecodeStage(out, input, n, kGcfFixedStageParams);
}
