/*
 * Keeps the pictures that draws read from in one table of RGB565 graphs, reached by handle. Graphs
 * are made from a decoded BMP, whole or cut into cells, or start out black; the pixels are
 * prepared first and the platform lock is taken only to enter them in the table. Lookup, deletion
 * and direct pixel access work on the same table under that lock. Deleting everything also ends
 * the movies, which have a table of their own.
 */
#include "platform/graph.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/detail/bmp_decode.h"
#include "platform/detail/frame_handover.h"
#include "platform/detail/graph_table.h"
#include "platform/detail/handle_table.h"
#include "platform/detail/lock.h"
#include "platform/detail/movie_table.h"
#include "platform/log.h"

namespace platform {
namespace detail {
namespace {

HandleTable<Graph>& Graphs() {
  static auto* table = new HandleTable<Graph>(kGraphHandleTag, kMaxGraphs);
  return *table;
}

// The caller holds the platform lock. A full table gives a negative handle, which the creating
// functions pass on as their own failure.
int AddGraph(Graph&& graph) {
  const int handle = Graphs().Insert(std::make_unique<Graph>(std::move(graph)));
  if (handle < 0) LogPrintf("graph: all %d graphs are in use", kMaxGraphs);
  return handle;
}

DecodedBmp Decode(const void* image, int size) {
  // A negative size counts as 0; cast directly to size_t it would become a huge length and let the
  // decoder read far past the image.
  DecodedBmp bmp = DecodeBmp(image, size > 0 ? static_cast<std::size_t>(size) : 0);
  if (bmp.error != nullptr) LogPrintf("graph: BMP image refused: %s", bmp.error);
  return bmp;
}

// The w x h block at (x, y) of a decoded picture, as a graph.
Graph Cut(const DecodedBmp& bmp, int x, int y, int w, int h) {
  Graph graph{w, h, std::vector<std::uint16_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h))};
  for (int row = 0; row < h; ++row) {
    const std::uint16_t* src = bmp.pixels.data() + static_cast<std::size_t>(y + row) * bmp.width + x;
    std::copy_n(src, w, graph.pixels.data() + static_cast<std::size_t>(row) * w);
  }
  return graph;
}

}  // namespace

// Takes no lock itself: the caller must hold the platform lock for as long as it uses the pointer,
// since a deletion on another thread would free the graph.
const Graph* FindGraph(int handle) { return Graphs().Find(handle); }

}  // namespace detail

int CreateGraphFromBmp(const void* image, int size) {
  detail::ServiceMainThread();
  detail::DecodedBmp bmp = detail::Decode(image, size);
  if (bmp.error != nullptr) return -1;
  detail::PlatformGuard guard(detail::PlatformLock());
  return detail::AddGraph(detail::Graph{bmp.width, bmp.height, std::move(bmp.pixels)});
}

int CreateDividedGraphsFromBmp(const void* image, int size, int count, int across, int down, int cell_width,
                               int cell_height, int* handles) {
  detail::ServiceMainThread();
  // The product is taken in long long because a grid such as 70000 x 70000 overflows an int.
  if (handles == nullptr || count <= 0 || across <= 0 || down <= 0 || cell_width <= 0 || cell_height <= 0 ||
      count > static_cast<long long>(across) * down) {
    LogPrintf("graph: bad division of %d cells in %d x %d", count, across, down);
    return -1;
  }
  const detail::DecodedBmp bmp = detail::Decode(image, size);
  if (bmp.error != nullptr) return -1;
  if (static_cast<long long>(across) * cell_width > bmp.width ||
      static_cast<long long>(down) * cell_height > bmp.height) {
    LogPrintf("graph: %d x %d cells of %d x %d exceed the %d x %d picture", across, down, cell_width, cell_height,
              bmp.width, bmp.height);
    return -1;
  }
  detail::PlatformGuard guard(detail::PlatformLock());
  // Room for the whole batch is checked under the lock that also covers the insertions, so the
  // table cannot fill up halfway. With 2990 graphs live, 10 places are left and a count of 12 is
  // refused before any graph is made.
  if (kMaxGraphs - static_cast<int>(detail::Graphs().Count()) < count) {
    LogPrintf("graph: no room for %d more graphs", count);
    return -1;
  }
  for (int i = 0; i < count; ++i) {
    // Cells run left to right, then down. With 4 across and cells of 32 x 48, cell 6 is cut at x =
    // 6 % 4 * 32 = 64 and y = 6 / 4 * 48 = 48.
    handles[i] = detail::AddGraph(
        detail::Cut(bmp, i % across * cell_width, i / across * cell_height, cell_width, cell_height));
  }
  return 0;
}

int CreateEmptyGraph(int width, int height) {
  detail::ServiceMainThread();
  if (width <= 0 || height <= 0 || width > detail::kMaxBmpSide || height > detail::kMaxBmpSide) {
    LogPrintf("graph: bad size %d x %d", width, height);
    return -1;
  }
  detail::Graph graph{width, height,
                      std::vector<std::uint16_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))};
  detail::PlatformGuard guard(detail::PlatformLock());
  return detail::AddGraph(std::move(graph));
}

int DeleteGraph(int handle) {
  detail::PlatformGuard guard(detail::PlatformLock());
  return detail::Graphs().Erase(handle) ? 0 : -1;
}

int DeleteAllGraphs() {
  detail::PlatformGuard guard(detail::PlatformLock());
  detail::Graphs().Clear();
  // Movies play as graphs, so they end with them.
  detail::EndAllMovies();
  return 0;
}

int GetGraphSize(int handle, int* width, int* height) {
  detail::PlatformGuard guard(detail::PlatformLock());
  const detail::Graph* graph = detail::FindGraph(handle);
  if (graph == nullptr || width == nullptr || height == nullptr) return -1;
  *width = graph->width;
  *height = graph->height;
  return 0;
}

int LockGraph(int handle, int* pitch, void** pixels) {
  detail::PlatformGuard guard(detail::PlatformLock());
  detail::Graph* graph = detail::Graphs().Find(handle);
  if (graph == nullptr || pitch == nullptr || pixels == nullptr) return -1;
  *pitch = graph->width * 2;
  *pixels = graph->pixels.data();
  return 0;
}

int UnlockGraph(int handle) {
  detail::PlatformGuard guard(detail::PlatformLock());
  // LockGraph leaves no mark on the graph, so there is nothing to undo and only the handle is
  // checked.
  return detail::FindGraph(handle) != nullptr ? 0 : -1;
}

int GetScreenColorDepth() { return 16; }

}  // namespace platform
