// The whole road: the start-up dialog, the logo and the opening movie, a new
// game through every stage's story, character select, battle (a loss
// retried from the continue screen) and clear screen, the ending and back
// to the title, which Esc ends.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/e2e_fixture.h"

namespace {

TEST(E2eWholeRoad, EveryStageIsWonAndTheRoadEndsAtTheTitle) {
  E2eSettings settings;
  settings.input = JoinRules({kRuleWindowMode, kRuleNewGame, kRuleStories, kRuleStart, kRuleClear, kRuleRetry,
                              kRuleEndingBack, kRuleEscOnSecondTitle});
  E2eRun run("whole_road", settings);
  ASSERT_TRUE(run.Start());
  EXPECT_EQ(run.Wait(kLongRunSeconds), 0);
  const std::vector<std::string> trace = run.Trace();
  EXPECT_EQ(FlowFault(trace), "");

  // The logo came before the opening movie, which played.
  const std::size_t movie = FindTraced(trace, "screen PlayMovieScene data/mov/OP_02.mpg");
  EXPECT_LT(FindTraced(trace, "log load title/cledit.bmp to"), movie);
  EXPECT_TRUE(Traced(trace, "movie data/mov/OP_02.mpg ok", movie));

  // Every stage was cleared, the last one last, and the ending ran.
  std::size_t at = 0;
  for (int stage = 0; stage < 15; ++stage) {
    at = FindTraced(trace, "screen RateBattle " + std::to_string(stage), at);
    ASSERT_LT(at, trace.size()) << "stage " << stage << " was never cleared";
  }
  const std::size_t ending = FindTraced(trace, "return RunEnding -1", at);
  ASSERT_LT(ending, trace.size());
  // The title after the ending shows the art of a player who cleared every stage.
  const std::size_t title = FindTraced(trace, "screen RunTitleMenu", ending);
  EXPECT_TRUE(Traced(trace, "log load title/bg2.bmp to", title));

  ASSERT_TRUE(run.HasSave());
  const std::vector<std::uint8_t> save = run.Save();
  ASSERT_EQ(save.size(), kSaveSize);
  for (int stage = 0; stage < 15; ++stage) {
    EXPECT_GT(SaveInt(save, kSaveStageRecords + 12 * static_cast<std::size_t>(stage)), 0) << "stage " << stage;
  }
  EXPECT_EQ(SaveInt(save, kSaveAllCleared), 1);
  // After the last stage the last play is stage 0's record.
  EXPECT_EQ(SaveInt(save, kSaveLastPlay), SaveInt(save, kSaveStageRecords));
  EXPECT_EQ(SaveInt(save, kSaveLastPlay + 4), SaveInt(save, kSaveStageRecords + 4));
  EXPECT_EQ(SaveInt(save, kSaveLastPlay + 8), 0);
  EXPECT_EQ(SaveInt(save, kSaveFullScreen), 0);
}

}  // namespace
