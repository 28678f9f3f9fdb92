// The ending's link: from a save with stage 14 cleared, its button on the
// title's continue page, the battle and the clear screen, the ending, whose
// link button opens the page on the desktop and ends the program.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/e2e_fixture.h"

namespace {

constexpr const char* kToTheLink = R"(
on screen ShowStartDialog: wait 3; tap Tab; tap Return
on screen RunTitleMenu: wait 10; click 504 88; wait 40; click 412 428
on screen RunAdvScene: key Return down
on return RunAdvScene: key Return up
on screen RunCharacterSelect: wait 10; click 48 464
on screen RunBattleClear: wait 10; tap Z
on screen RunBattleContinue: wait 10; click 258 213
on screen RunEnding: wait 10; click 504 408
)";

TEST(E2eLink, TheEndingsLinkOpensThePageAndEndsTheProgram) {
  E2eSettings settings;
  settings.input = kToTheLink;
  settings.save = FreshSave();
  SetSaveInt(&settings.save, kSaveStageRecords + 12 * 14, 200000);
  SetSaveInt(&settings.save, kSaveLastPlay, 200000);
  SetSaveInt(&settings.save, kSaveLastPlay + 8, 14);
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
  // The ending's link leaves no more to clear: the last stage counts as cleared.
  EXPECT_EQ(SaveInt(run.Save(), kSaveAllCleared), 1);
}

}  // namespace
