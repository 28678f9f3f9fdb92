// The scene flow over stand-in screens: each answers from a script of
// results, and every call is recorded with its argument.
#include "game/main/scene_flow.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "game/battle/stage_info.h"

namespace {

// Holds both the scripted input and the recorded output of one run, so replacing the object resets
// the two together.
struct FlowScript {
  std::map<std::string, std::deque<int>> results;  // per screen; when used up: its default
  std::vector<std::string> calls;
};

FlowScript g_flow;

// Records the call before looking for a result, so the call that ends the flow is in the list too.
// The lookup by operator[] makes an empty queue for a screen the test did not script, which then
// gives the fallback. With {46, 1} for the title, three calls answer 46, 1 and -1.
int Answer(const std::string& screen, const std::string& argument, int fallback) {
  g_flow.calls.push_back(argument.empty() ? screen : screen + " " + argument);
  std::deque<int>& queue = g_flow.results[screen];
  if (queue.empty()) return fallback;
  const int r = queue.front();
  queue.pop_front();
  return r;
}

// A stand-in answers -1 from the title once its script is used up, so every
// flow ends.
int Title() { return Answer("title", "", -1); }
int Adv(const char* script) { return Answer("adv", script, 0); }
int Select(int stage) { return Answer("select", std::to_string(stage), 0); }
// The default is a win, so a battle without a script carries the flow on; the tests that stop in a
// battle script a 0.
int Battle(int stage) { return Answer("battle", std::to_string(stage), 1); }
int Continue() { return Answer("continue", "", 1); }
int Rate(int stage) { return Answer("rate", std::to_string(stage), 1); }
int Ending() { return Answer("ending", "", -1); }

// The order matters: Select, Battle and Rate share one signature, so swapping them would still
// compile.
const GameScreens kStandIns = {Title, Adv, Select, Battle, Continue, Rate, Ending};

// Replaces the whole of g_flow, so neither unused results nor calls of an earlier run reach this
// one.
std::vector<std::string> RunFlow(const std::map<std::string, std::deque<int>>& results) {
  g_flow = FlowScript{results, {}};
  RunSceneFlow(kStandIns);
  return g_flow.calls;
}

// The calls a stage makes up to its battle. What follows depends on the battle's result, so each
// test adds that itself.
std::vector<std::string> StageRound(int stage) {
  return {std::string("adv ") + StageInfo[stage].script, "select " + std::to_string(stage),
          "battle " + std::to_string(stage)};
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// 46 is 32 + 14, the last stage. The ending's default of -1 leads back to the title, whose second
// answer, 1, starts stage 0.
TEST(SceneFlow, TheLastStageLeadsThroughTheEndingBackToTheTitleAtStageZero) {
  const auto calls = RunFlow({{"title", {46, 1}}, {"battle", {1, 0}}});
  EXPECT_EQ(calls, Join({{"title"}, StageRound(14), {"rate 14", "adv adv/ed_text.txt", "ending", "title"},
                         StageRound(0)}));
}

TEST(SceneFlow, NewGameAndTheFirstStageCodeBothStartAtStageZero) {
  for (int code : {1, 32}) {
    const auto calls = RunFlow({{"title", {code}}, {"battle", {0}}});
    EXPECT_EQ(calls, Join({{"title"}, StageRound(0)})) << code;
  }
}

TEST(SceneFlow, AWinGoesOnToTheNextStage) {
  const auto calls = RunFlow({{"title", {32 + 4}}, {"battle", {1, 0}}});
  EXPECT_EQ(calls, Join({{"title"}, StageRound(4), {"rate 4"}, StageRound(5)}));
}

TEST(SceneFlow, ALossRetriedPlaysTheStoryAndTheSelectAgain) {
  const auto calls = RunFlow({{"title", {32 + 7}}, {"battle", {-1, 0}}, {"continue", {1}}});
  EXPECT_EQ(calls, Join({{"title"}, StageRound(7), {"continue"}, StageRound(7)}));
}

// The second title answer is 1, so a stage 7 kept from before would show up in the last round.
TEST(SceneFlow, GivingUpReturnsToTheTitleAtStageZero) {
  const auto calls = RunFlow({{"title", {32 + 7, 1}}, {"battle", {-1, 0}}, {"continue", {-1}}});
  EXPECT_EQ(calls, Join({{"title"}, StageRound(7), {"continue", "title"}, StageRound(0)}));
}

// The first round never reaches its battle, so the scripted 0 is still queued for the battle of
// stage 0.
TEST(SceneFlow, BackFromTheSelectReturnsToTheTitleAtStageZero) {
  const auto calls = RunFlow({{"title", {32 + 9, 1}}, {"select", {-1}}, {"battle", {0}}});
  EXPECT_EQ(calls, Join({{"title", std::string("adv ") + StageInfo[9].script, "select 9", "title"}, StageRound(0)}));
}

// -1 from the story lets the flow continue, unlike the -99 in the table of ending codes below.
TEST(SceneFlow, AMissingScriptGoesOnToTheSelect) {
  const auto calls = RunFlow({{"title", {1}}, {"adv", {-1}}, {"battle", {0}}});
  EXPECT_EQ(calls, Join({{"title"}, StageRound(0)}));
}

TEST(SceneFlow, AClosingBattleEndsTheProgram) {
  const auto calls = RunFlow({{"title", {1}}, {"battle", {0}}});
  EXPECT_EQ(calls.back(), "battle 0");
}

// Checking the last call proves that no screen ran after the one that gave the ending code. In the
// "ending" case the defaults win stage 14 and pass the rating and the story; without the -99 the
// flow would go back and finish on "title".
TEST(SceneFlow, EveryScreensEndOfTheProgramEndsTheFlow) {
  struct Case {
    const char* name;
    std::map<std::string, std::deque<int>> results;
    std::string last;
  };
  const Case cases[] = {
      {"title", {{"title", {-1}}}, "title"},
      {"story", {{"title", {1}}, {"adv", {-99}}}, std::string("adv ") + StageInfo[0].script},
      {"select", {{"title", {1}}, {"select", {-99}}}, "select 0"},
      {"continue", {{"title", {1}}, {"battle", {-1}}, {"continue", {-99}}}, "continue"},
      {"clear", {{"title", {1}}, {"rate", {-99}}}, "rate 0"},
      {"ending", {{"title", {46}}, {"ending", {-99}}}, "ending"},
  };
  for (const Case& c : cases) {
    const auto calls = RunFlow(c.results);
    EXPECT_EQ(calls.back(), c.last) << c.name;
  }
}

}  // namespace
