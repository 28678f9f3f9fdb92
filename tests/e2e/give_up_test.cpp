// Giving up a battle: the panel's exit button, yes in the exit dialog, give
// up on the continue screen, back at the title, which Esc ends.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/e2e_fixture.h"

namespace {

// In the battle (nobody plays the player's tank) the panel's exit button,
// then the exit dialog's yes.
constexpr const char* kRuleExit =
    "on screen RunBattle: wait 60; click 600 472\n"
    "on screen RunExitDialog: wait 5; click 256 332\n";

TEST(E2eGiveUp, AGivenUpBattleLeavesTheSaveAsTheDialogWroteIt) {
  E2eSettings settings;
  settings.input = JoinRules(
      {kRuleWindowMode, kRuleNewGame, kRuleStories, kRuleStart, kRuleExit, kRuleGiveUp, kRuleEscOnSecondTitle});
  settings.autopilot = false;
  E2eRun run("give_up", settings);
  ASSERT_TRUE(run.Start());
  EXPECT_EQ(run.Wait(kShortRunSeconds), 0);
  const std::vector<std::string> trace = run.Trace();
  EXPECT_EQ(FlowFault(trace), "");
  const std::size_t exit_dialog = FindTraced(trace, "return RunExitDialog -1");
  EXPECT_LT(exit_dialog, trace.size());
  EXPECT_TRUE(Traced(trace, "return RunBattle -1", exit_dialog));
  EXPECT_TRUE(Traced(trace, "return RunBattleContinue -1", exit_dialog));
  EXPECT_FALSE(Traced(trace, "screen RateBattle"));

  // Nothing was won: the save is a fresh game's with the window chosen.
  ASSERT_TRUE(run.HasSave());
  EXPECT_EQ(run.Save(), FreshSave());
}

}  // namespace
