// The ending's link: from a save with stage 14 cleared, its button on the
// title's continue page, the battle and the clear screen, the ending, whose
// link button opens the page on the desktop and ends the program.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/e2e_fixture.h"

namespace {

TEST(E2eLink, TheEndingsLinkOpensThePageAndEndsTheProgram) {
  E2eSettings settings;
  settings.input = JoinRules(
      {kRuleWindowMode, kRuleStageFourteen, kRuleStories, kRuleStart, kRuleClear, kRuleRetry, kRuleEndingLink});
  settings.save = StageFourteenClearedSave();
  E2eRun run("link", settings);
  ASSERT_TRUE(run.Start());
  EXPECT_EQ(run.Wait(kShortRunSeconds), 0);
  const std::vector<std::string> trace = run.Trace();
  EXPECT_EQ(FlowFault(trace), "");
  EXPECT_TRUE(Traced(trace, "return RunTitleMenu 46"));
  const std::size_t ending = FindTraced(trace, "screen RunEnding");
  EXPECT_TRUE(Traced(trace, "shell data\\kame2go\\kame2go.html", ending));
  EXPECT_TRUE(Traced(trace, "return RunEnding -99", ending));
  // The desktop's opener got the page's full path.
  const std::string opened = run.Opened();
  EXPECT_NE(opened.find(run.Directory() + "/data/kame2go/kame2go.html"), std::string::npos) << opened;
  // The opener the program started holds no lock of the program's.
  EXPECT_TRUE(run.LockFree());
  // The ending's link leaves no more to clear: the last stage counts as cleared.
  EXPECT_EQ(SaveInt(run.Save(), kSaveAllCleared), 1);
}

}  // namespace
