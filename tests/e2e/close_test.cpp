// The window's close at every stage of the program: each run ends with exit
// code 0 and leaves the single-instance lock free.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/e2e_fixture.h"

namespace {

// The rules that lead to the first battle, one per screen in the order the
// screens come; a run takes those before the screen it closes.
const std::vector<const char*> kToFirstBattle = {kRuleWindowMode, kRuleNewGame, kRuleStories, kRuleStart};
// From a save with stage 14 cleared to the ending (a loss retried).
const std::vector<const char*> kToEnding = {kRuleWindowMode, kRuleStageFourteen, kRuleStories,
                                            kRuleStart,      kRuleClear,         kRuleRetry};

struct CloseCase {
  const char* name;
  std::vector<const char*> road;  // the rules that lead there
  const char* close;              // the rule that closes the window
  const char* ended;              // the trace line of the screen the close ended
  bool recorded;                  // the won battle of stage 0 was recorded in the save
};

std::vector<const char*> FirstRules(std::size_t count) {
  return std::vector<const char*>(kToFirstBattle.begin(), kToFirstBattle.begin() + static_cast<long>(count));
}

// The fade-out after the win of stage 0 starts 65 frames after the enemy's
// death sound (its life gauge runs down first) and lasts 16 frames: a close
// 72 frames after the sound lands within it, with this seed.
const CloseCase kCases[] = {
    {"logo", FirstRules(1), "on return ShowStartDialog: wait 5; close", "return PlayMovieScene -99", false},
    {"movie", FirstRules(1), "on movie data/mov/OP_02.mpg ok: wait 5; close", "return PlayMovieScene -99", false},
    // The main thread takes no events while it loads: the title that
    // follows sees the close at once.
    {"loading", FirstRules(1), "on log load nowload/load.bmp: close", "return RunTitleMenu -1", false},
    {"title", FirstRules(1), "on screen RunTitleMenu: wait 5; close", "return RunTitleMenu -1", false},
    {"story", FirstRules(2), "on screen RunAdvScene: wait 5; close", "return RunAdvScene -99", false},
    {"select", FirstRules(3), "on screen RunCharacterSelect: wait 5; close", "return RunCharacterSelect -99", false},
    {"battle", FirstRules(4), "on screen RunBattle: wait 60; close", "return RunBattle 0", false},
    {"win_fade_out", FirstRules(4), "on sound wav/game_03.wav #1: wait 72; close", "return RunBattleClear -99", true},
    {"clear_screen", FirstRules(4), "on screen RunBattleClear: wait 5; close", "return RunBattleClear -99", true},
    {"ending", kToEnding, "on screen RunEnding: wait 5; close", "return RunEnding -99", false},
};

TEST(E2eClose, ACloseAnywhereEndsTheProgramWithZero) {
  std::vector<std::unique_ptr<E2eRun>> runs;
  std::vector<E2eRun*> started;
  for (const CloseCase& c : kCases) {
    E2eSettings settings;
    settings.input = JoinRules(c.road) + c.close + "\n";
    // The way to stage 14 starts from a save in which it was cleared.
    if (c.road == kToEnding) settings.save = StageFourteenClearedSave();
    // The opening movie's end of the program skips the library's shut-down,
    // leaving what the library holds to the process's end, which a leak
    // checker would report.
    if (std::string(c.ended) == "return PlayMovieScene -99") {
      const char* sanitizer = std::getenv("ASAN_OPTIONS");
      settings.env.push_back(std::string("ASAN_OPTIONS=") + (sanitizer != nullptr ? sanitizer : "") +
                             ":detect_leaks=0");
    }
    runs.push_back(std::make_unique<E2eRun>(std::string("close_") + c.name, settings));
    started.push_back(runs.back().get());
  }
  const std::vector<int> statuses = RunSideBySide(started, kShortRunSeconds);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const CloseCase& c = kCases[i];
    SCOPED_TRACE(c.name);
    const std::vector<std::string> trace = runs[i]->Trace();
    EXPECT_EQ(statuses[i], 0);
    EXPECT_EQ(FlowFault(trace), "");
    EXPECT_TRUE(Traced(trace, c.ended));
    EXPECT_TRUE(runs[i]->LockFree());
    if (c.recorded) {
      // The win was graded although the window closed: the record stands.
      EXPECT_TRUE(Traced(trace, "return RunBattle 1"));
      EXPECT_TRUE(Traced(trace, "save", FindTraced(trace, "screen RateBattle")));
      EXPECT_GT(SaveInt(runs[i]->Save(), kSaveStageRecords), 0);
    }
  }
}

}  // namespace
