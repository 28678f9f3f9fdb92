/*
 * Passes brightness and opacity on to the one current shading, under the platform lock, where text
 * and graph draws read them.
 */
#include "platform/draw_state.h"

#include "platform/detail/lock.h"
#include "platform/detail/shading.h"

namespace platform {

void SetDrawBrightness(int red, int green, int blue) {
  detail::PlatformGuard guard(detail::PlatformLock());
  detail::CurrentShading().SetBrightness(red, green, blue);
}

void SetAlphaBlend(int opacity) {
  detail::PlatformGuard guard(detail::PlatformLock());
  detail::CurrentShading().SetOpacity(opacity);
}

}  // namespace platform
