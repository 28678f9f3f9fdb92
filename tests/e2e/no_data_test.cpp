// Without "data.lib" the program runs without pictures, sounds and stories:
// the title still answers Esc, and the program ends with 0.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/e2e_fixture.h"

namespace {

TEST(E2eNoData, TheTitleAnswersEscWithoutTheArchive) {
  E2eSettings settings;
  settings.gameArchive = false;
  settings.input = std::string(kRuleWindowMode) + kRuleEscOnTitle;
  E2eRun run("no_data", settings);
  ASSERT_TRUE(run.Start());
  EXPECT_EQ(run.Wait(kShortRunSeconds), 0);
  const std::vector<std::string> trace = run.Trace();
  EXPECT_EQ(FlowFault(trace), "");
  EXPECT_TRUE(Traced(trace, "return RunTitleMenu -1"));
  // Every load from the archive failed, and the program went on.
  EXPECT_TRUE(Traced(trace, "log LoadGSound: can't load 'wav/game_01.wav'"));
  EXPECT_FALSE(Traced(trace, "log load "));
}

}  // namespace
