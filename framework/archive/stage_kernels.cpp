// The portable entropy-stage kernels: plain C++, the move-to-front shift a
// move of the entries before the index.
#include <cstring>

#include "framework/archive/stage_kernel.h"
#include "framework/archive/stage_loop.h"

namespace {

struct ShiftingMoveToFront {
  static std::uint8_t Take(std::uint8_t* table, std::uint32_t index) {
    const std::uint8_t byte = table[index];
    std::memmove(table + 1, table, index);
    table[0] = byte;
    return byte;
  }
};

}  // namespace

NyxStageKernel NyxPortableStageKernel(const GcfStageParams& params) {
  return stage_loop::Select<ShiftingMoveToFront>(params);
}

NyxStageKernel NyxSelectStageKernel(NyxCpuPath path, const GcfStageParams& params) {
#if defined(KAME_WIDE_PATH)
  if (path == NyxCpuPath::Wide) return NyxWideStageKernel(params);
#else
  (void)path;
#endif
  return NyxPortableStageKernel(params);
}
