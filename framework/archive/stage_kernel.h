#pragma once
// The inner loop of the entropy stage, in one specialised form per
// combination of the stage's switches and per CPU path. A kernel decodes
// symbols until the output is complete, passes the progress mark or meets a
// run that would end past it, and leaves its whole state in NyxStageState
// on every return, so that the stage can report progress, throw, or call it
// again to go on.
#include <cstdint>

#include "framework/archive/gcf_format.h"
#include "framework/util/cpu_path.h"

struct NyxStageState {
  // The range decoder: the code, the interval width, the byte taken last,
  // and the stream's next byte and end. Past the end bytes read as 0 and
  // reached_end is set.
  std::uint32_t low = 0;
  std::uint32_t range = 0;
  std::uint32_t last = 0;
  const std::uint8_t* cursor = nullptr;
  const std::uint8_t* end = nullptr;
  std::uint32_t reached_end = 0;
  // The stage: bytes written, the previous byte, the move-to-front table.
  std::uint32_t pos = 0;
  std::uint32_t context = 0;
  alignas(16) std::uint8_t table[256];
};

struct NyxStageSetup {
  std::uint8_t* out;
  std::uint32_t n;
  // The kernel returns once pos has passed this mark.
  std::uint32_t mark;
  std::uint32_t* symbols0;  // order-0 tree
  std::uint32_t* symbols1;  // order-1 trees, 256 cells per context byte
  std::uint32_t* lengths0;  // order-0 length model
  std::uint32_t* lengths1;  // order-1 length models, 32 cells per context byte
  std::uint32_t symbol_shift0;
  std::uint32_t symbol_shift1;
  std::uint32_t length_shift0;
  std::uint32_t length_shift1;
  std::uint32_t symbol_weight;
  std::uint32_t length_weight;
};

enum class NyxStageStop {
  Done,     // pos reached n
  Mark,     // pos passed the mark
  Overrun,  // the next run would end past n; nothing of it was written
};

using NyxStageKernel = NyxStageStop (*)(NyxStageState& state, const NyxStageSetup& setup);

// The kernel for the switches of params on path (the portable one where
// the wide path is not built).
NyxStageKernel NyxSelectStageKernel(NyxCpuPath path, const GcfStageParams& params);

// The kernels of each path, for NyxSelectStageKernel.
NyxStageKernel NyxPortableStageKernel(const GcfStageParams& params);
NyxStageKernel NyxWideStageKernel(const GcfStageParams& params);
