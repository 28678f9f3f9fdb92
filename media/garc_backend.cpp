/*
 * Routes archive creation and the offset search through two replaceable function pointers, which
 * start out as the framework's own.
 */
#include "media/garc_backend.h"

#include <new>

#include "framework/archive/nyx_archive.h"

namespace {

NyxArchive* MakeFrameworkFacade() { return new (std::nothrow) NyxArchive; }

GArcFacadeFactory g_factory = MakeFrameworkFacade;
GArcOffsetFinder g_finder = FindArchiveOffset;

}  // namespace

// FreeSlotContents deletes what the factory returns, so the factory must create it with new.
void SetGArcBackend(GArcFacadeFactory factory, GArcOffsetFinder finder) {
  g_factory = factory != nullptr ? factory : MakeFrameworkFacade;
  g_finder = finder != nullptr ? finder : FindArchiveOffset;
}

NyxArchive* MakeGArcFacade() { return g_factory(); }

std::uint32_t FindGArcOffset(const std::string& path) { return g_finder(path); }
