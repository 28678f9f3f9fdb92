/*
 * Reads the test switches from the environment and passes each one on to the function behind it;
 * an unset or empty variable leaves its switch off. WinMain calls this first, so that the clock,
 * seed and start failures are set before anything uses them.
 */
#include "game/main/test_environment.h"

#include <cstdlib>
#include <cstring>

#include "game/battle/autopilot.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/test_input_script.h"
#include "platform/test_seams.h"
#include "platform/test_trace.h"

namespace {

const char* Setting(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0' ? value : nullptr;
}

}  // namespace

void ApplyTestEnvironment() {
  if (const char* clock = Setting("KAME_TEST_CLOCK"); clock != nullptr && std::strcmp(clock, "virtual") == 0) {
    platform::test::UseVirtualClock(1000);
  }
  if (const char* seed = Setting("KAME_TEST_SEED")) {
    // Text that does not begin with a number gives 0, which is then used as the seed.
    platform::SeedRandom(static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)));
  }
  if (const char* autopilot = Setting("KAME_TEST_AUTOPILOT");
      autopilot != nullptr && std::strcmp(autopilot, "1") == 0) {
    StartAutopilot();
  }
  if (const char* failures = Setting("KAME_TEST_FAIL_START")) {
    platform::test::FailLibraryStarts(std::atoi(failures));
  }
  // A trace that cannot be opened is logged, and the run goes on without it.
  if (const char* trace = Setting("KAME_TEST_TRACE"); trace != nullptr && !platform::test::TraceTo(trace)) {
    platform::LogPrintf("KAME_TEST_TRACE: can't write '%s'", trace);
  }
  if (const char* input = Setting("KAME_TEST_INPUT")) platform::test::LoadInputScript(input);
}
