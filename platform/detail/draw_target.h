#pragma once
// The pixels that draws go to: the back buffer, the only draw target.
#include "platform/detail/back_buffer.h"
#include "platform/detail/pixel_view.h"

namespace platform::detail {

// The caller holds the platform lock.
inline PixelView DrawTarget() { return PixelView{BackBufferPixels(), kScreenWidth, kScreenHeight, kScreenWidth}; }

}  // namespace platform::detail
