// The end-to-end tests' check of the flow, on traces written by hand: it
// must find each kind of fault the program could make.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/e2e_fixture.h"

namespace {

using Trace = std::vector<std::string>;

// Flattens the parts in the order given, so a trace can mix Screen pairs with literal lines such
// as {"save"} or {"exit 0"}.
Trace Join(std::initializer_list<Trace> parts) {
  Trace all;
  for (const Trace& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The return line carries the bare name, so the arguments are cut off at the first space:
// Screen("RunBattle 14", -1) gives "screen RunBattle 14" and "return RunBattle -1". A name without
// arguments stays whole, because find then gives npos and substr takes everything.
Trace Screen(const std::string& screen, int result) {
  const std::string name = screen.substr(0, screen.find(' '));
  return {"screen " + screen, "return " + name + " " + std::to_string(result)};
}

// The common beginning, up to the point where the title is due. Cases add their own steps after
// it; used alone, it stands for a flow cut short.
const Trace kStartUp =
    Join({Screen("ShowStartDialog 0", 1), {"save"}, Screen("PlayMovieScene data/mov/OP_02.mpg 1 1", 1)});

TEST(FlowCheck, AcceptsTheFlowsRoads) {
  // After the lost battle, the continue screen's 1 leads back through the same story and character
  // select instead of straight into the battle. Leaving the character select with -1 then leads to
  // the title.
  const Trace lost_and_retried = Join({kStartUp,
                                       Screen("RunTitleMenu", 46),
                                       Screen("RunAdvScene adv/st52_text.txt", 0),
                                       Screen("RunCharacterSelect 14", 0),
                                       Screen("RunBattle 14", -1),
                                       Screen("RunBattleContinue", 1),
                                       Screen("RunAdvScene adv/st52_text.txt", 0),
                                       Screen("RunCharacterSelect 14", -1),
                                       Screen("RunTitleMenu", -1),
                                       {"exit 0"}});
  EXPECT_EQ(FlowFault(lost_and_retried), "");
  // A screen nested in another (the clear screen in the rating) is no step of the flow.
  const Trace won = Join({kStartUp,
                          Screen("RunTitleMenu", 46),
                          Screen("RunAdvScene adv/st52_text.txt", -1),
                          Screen("RunCharacterSelect 14", 2),
                          Screen("RunBattle 14", 1),
                          {"screen RateBattle 14", "screen RunBattleClear 0 100 100", "return RunBattleClear 1", "save",
                           "return RateBattle 1"},
                          Screen("RunAdvScene adv/ed_text.txt", 0),
                          Screen("RunEnding", -99),
                          {"exit 0"}});
  EXPECT_EQ(FlowFault(won), "");
  // Quitting in the dialog is a complete flow too: no save line, no movie, and -1 on the exit
  // line.
  EXPECT_EQ(FlowFault(Join({Screen("ShowStartDialog 0", -1), {"exit -1"}})), "");
}

TEST(FlowCheck, FindsEveryKindOfFault) {
  // A trace must keep to the rules up to the fault its name tells, since an earlier disagreement
  // would satisfy the check in its place.
  const struct {
    const char* name;
    Trace trace;
  } cases[] = {
      {"the story skipped", Join({kStartUp, Screen("RunTitleMenu", 1), Screen("RunCharacterSelect 0", 0)})},
      {"the wrong stage", Join({kStartUp, Screen("RunTitleMenu", 33), Screen("RunAdvScene adv/st01_text.txt", 0)})},
      {"a loss rated", Join({kStartUp, Screen("RunTitleMenu", 1), Screen("RunAdvScene adv/st01_text.txt", 0),
                             Screen("RunCharacterSelect 0", 0), Screen("RunBattle 0", -1), Screen("RateBattle 0", 1)})},
      {"a screen after the end", Join({kStartUp, Screen("RunTitleMenu", -1), Screen("RunTitleMenu", -1), {"exit 0"}})},
      {"no exit line", Join({kStartUp, Screen("RunTitleMenu", -1)})},
      {"the wrong exit", Join({kStartUp, Screen("RunTitleMenu", -1), {"exit -1"}})},
      {"the flow cut short", kStartUp},
      {"a screen left twice", Join({kStartUp, {"return RunTitleMenu -1", "exit 0"}})},
      {"a screen never left", Join({kStartUp, {"screen RunTitleMenu", "exit 0"}})},
  };
  // Any non-empty text passes, whatever its wording. The name tells which case failed, and the
  // loop goes on to the rest.
  for (const auto& c : cases) EXPECT_NE(FlowFault(c.trace), "") << c.name;
}

}  // namespace
