// Plays a byte string as a story script, twice in a row (the second scene
// starts from what the first left, as the game's scenes do), over the
// runner's fakes: Return held on odd frames, a frame budget per scene, the
// random draw taken from the input's length. Any crash, leak, out-of-bounds
// access, undefined behaviour or hang is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/advrun/advrun.h"

namespace {

// Key waits pass at once with keys on odd frames, so scripts that do not
// wait long end well inside this; the rest are cut off by it.
constexpr int kFrameBudget = 1500;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  advrun::Options options;
  options.keysOdd = true;
  options.max = kFrameBudget;
  options.random = static_cast<int>(size % 6);
  const advrun::Script script{"adv/fuzz_text.txt", std::string(reinterpret_cast<const char*>(data), size), true};
  advrun::PlayScripts(options, {script, script}, nullptr);
  return 0;
}
