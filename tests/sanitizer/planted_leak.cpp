// Loses memory in the project's own code on purpose, after the library has
// started and stopped as every test program's does: the leak suppressions
// of the AddressSanitizer runs (tools/ci/lsan.supp) hide what third-party
// libraries lose while the library starts, and must still report this.
#include <cstdlib>
#include <cstring>

#include "platform/library.h"

namespace {

// Kept out of line so that the leak report names it.
__attribute__((noinline)) void* PlantLeakInOwnCode() {
  void* block = std::malloc(4096);
  std::memset(block, 0x5A, 4096);
  return block;
}

void* volatile g_planted = nullptr;

}  // namespace

int main() {
  // As tests/support/test_main.cpp: headless whatever the environment says.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::ChangeWindowMode(1);
  if (platform::StartLibrary() != 0) return 2;
  platform::EndLibrary();
  g_planted = PlantLeakInOwnCode();
  g_planted = nullptr;
  return 0;
}
