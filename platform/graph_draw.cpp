/*
 * Looks a graph up by handle and draws it into the draw target with the current shading. Unscaled
 * draws are first clipped to a region shared by target and graph, then blitted; stretched draws go
 * to a routine of their own. The platform lock is held from lookup to last pixel, so the graph
 * cannot be deleted midway.
 */
#include "platform/graph_draw.h"

#include "platform/detail/blit.h"
#include "platform/detail/draw_target.h"
#include "platform/detail/graph_table.h"
#include "platform/detail/lock.h"
#include "platform/detail/shading.h"

namespace platform {

int DrawGraphAt(int x, int y, int handle, int transparent, int mirrored) {
  detail::PlatformGuard guard(detail::PlatformLock());
  const detail::Graph* graph = detail::FindGraph(handle);
  if (graph == nullptr) return -1;
  // DrawGraphPart takes the platform lock again on this thread, so that lock has to stay
  // recursive.
  return DrawGraphPart(x, y, 0, 0, graph->width, graph->height, handle, transparent, mirrored);
}

int DrawGraphPart(int dx, int dy, int sx, int sy, int width, int height, int handle, int transparent,
                  int mirrored) {
  detail::PlatformGuard guard(detail::PlatformLock());
  const detail::Graph* graph = detail::FindGraph(handle);
  if (graph == nullptr) return -1;
  const auto region =
      detail::ClipBlit(detail::DrawTarget(), dx, dy, graph->View(), sx, sy, width, height, mirrored != 0);
  if (region) detail::BlitPixels(*region, transparent != 0, detail::CurrentShading());
  return 0;
}

int DrawGraphStretched(int x1, int y1, int x2, int y2, int handle, int transparent) {
  detail::PlatformGuard guard(detail::PlatformLock());
  const detail::Graph* graph = detail::FindGraph(handle);
  if (graph == nullptr) return -1;
  detail::StretchPixels(detail::DrawTarget(), x1, y1, x2, y2, graph->View(), transparent != 0,
                        detail::CurrentShading());
  return 0;
}

}  // namespace platform
