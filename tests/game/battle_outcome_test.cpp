// How a battle is decided and left: the last enemy falling (in stage 3 only
// in transformed mode), a damage number that keeps the battle open, the
// shot limit, the window closing, and the exit dialog, which gives up an
// undecided battle but cannot turn a won one into a loss.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle_scene_fixture.h"
#include "game/battle/battle_state.h"
#include "media/fade.h"
#include "media/game_clock.h"
#include "platform/input_pad.h"
#include "platform/test_seams.h"
#include "screen_script_fixture.h"

namespace {

constexpr int kPadFire = 0x2000;

// The last enemy (tank 1) falls in the frame after this call.
void KillTheEnemy() {
  Tanks[1].life = Tanks[1].shownLife = 0;
  Tanks[1].popupDamage = 0;
}

struct FallCase {
  const char* name;
  int stage;
  int special;  // tank 0's mode when the enemy falls
  int result;
};

class BattleFallTest : public BattleSceneTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(BattleFallTest, TheLastEnemyFalling) {
  const FallCase& c = GetParam();
  platform::test::SkipDrawing(true);
  int killed_at = -1;
  int decided_at = -1;
  const int result = Battle(c.stage, [&] {
    if (killed_at == -1 && PlayerReady()) {
      Tanks[0].special = c.special;
      KillTheEnemy();
      killed_at = FrameCount;
    }
    if (decided_at == -1 && BattleResult != 0) decided_at = FrameCount;
  });
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(decided_at, killed_at + 1);
  EXPECT_LE(GetFadeBright(), 0) << "the battle fades out before it ends";
}

INSTANTIATE_TEST_SUITE_P(Modes, BattleFallTest,
                         ::testing::Values(FallCase{"Stage0Normal", 0, 0, 1}, FallCase{"Stage3Normal", 3, 0, -1},
                                           FallCase{"Stage3Transformed", 3, 1, 1}),
                         [](const ::testing::TestParamInfo<FallCase>& info) { return std::string(info.param.name); });

TEST_F(BattleSceneTest, AnEnemyAtNoLifeStillShowingItsNumberKeepsTheBattleOpen) {
  platform::test::SkipDrawing(true);
  int killed_at = -1;
  int number_gone_at = -1;
  int decided_at = -1;
  const int result = Battle(0, [&] {
    if (killed_at == -1 && PlayerReady()) {
      KillTheEnemy();
      Tanks[1].popupDamage = 1;
      Tanks[1].popupAge = 0;
      killed_at = FrameCount;
    }
    if (killed_at != -1 && number_gone_at == -1 && Tanks[1].popupDamage == 0) number_gone_at = FrameCount;
    if (decided_at == -1 && BattleResult != 0) decided_at = FrameCount;
  });
  EXPECT_EQ(result, 1);
  ASSERT_GT(number_gone_at, killed_at + 30) << "the number stands for a while";
  EXPECT_EQ(decided_at, number_gone_at + 1);
}

// Stage 0 allows three shots. Each short tap of the fire key fires one
// (away from the target); after the third the battle is lost once the
// shot is completely over, one frame after the limit runs out.
TEST_F(BattleSceneTest, StageZerosThirdShotLosesTheBattleOneFrameAfterItIsOver) {
  platform::test::SkipDrawing(true);
  std::vector<int> limits_at_release;
  bool pressed = false;
  int last_state = -1;
  int over_at = -1;
  int exhausted_at = -1;
  int decided_at = -1;
  const int result = Battle(0, [&] {
    if (pressed) {
      Release(SDL_SCANCODE_SPACE);
      pressed = false;
    } else if (PlayerReady() && TurnLimit > 0) {
      Press(SDL_SCANCODE_SPACE);
      pressed = true;
    }
    if (last_state == 3 && Tanks[0].state == 4) limits_at_release.push_back(TurnLimit);
    last_state = Tanks[0].state;
    bool explosions_idle = true;
    for (const ExplosionSlot& slot : Explosion) explosions_idle = explosions_idle && slot.frame == -1;
    const bool over = explosions_idle && Tanks[0].state != 4 && Tanks[1].popupDamage <= 0;
    if (over_at == -1 && TurnLimit == 0 && over) over_at = FrameCount;
    if (exhausted_at == -1 && TurnLimit == -1) exhausted_at = FrameCount;
    if (decided_at == -1 && BattleResult != 0) decided_at = FrameCount;
  });
  EXPECT_EQ(result, -1);
  EXPECT_EQ(limits_at_release, (std::vector<int>{2, 1, 0}));
  EXPECT_GT(Tanks[1].life, 0) << "the shots kept away from the target";
  ASSERT_NE(over_at, -1);
  EXPECT_EQ(exhausted_at, over_at + 1) << "the limit runs out in the frame after the shot is over";
  EXPECT_EQ(decided_at, exhausted_at + 1) << "and the battle is lost in the next";
}

TEST_F(BattleSceneTest, WithoutShotsLeftTheFireKeyDoesNothing) {
  platform::test::SkipDrawing(true);
  int held_from = -1;
  int charged = 0;
  const int result = Battle(0, [&] {
    if (held_from == -1 && PlayerReady()) {
      TurnLimit = 0;
      Press(SDL_SCANCODE_SPACE);
      held_from = FrameCount;
    }
    if (held_from == -1) return;
    if (Tanks[0].state == 3) ++charged;
    if (FrameCount < held_from + 40) {
      // A damage number still standing keeps the limit at 0 meanwhile.
      Tanks[1].popupDamage = 1;
      Tanks[1].popupAge = 0;
      EXPECT_EQ(TurnLimit, 0);
    } else if (FrameCount == held_from + 40) {
      EXPECT_NE(platform::GetPadState() & kPadFire, 0) << "the fire key was held all along";
      Tanks[1].popupDamage = 0;
    }
  });
  EXPECT_EQ(charged, 0);
  EXPECT_EQ(result, -1);
}

TEST_F(BattleSceneTest, ClosingTheWindowLeavesAnUndecidedBattleWithZero) {
  platform::test::SkipDrawing(true);
  int last_frame = 0;
  const int result = Battle(0, [&] {
    last_frame = FrameCount;
    if (FrameCount == 50) platform::test::InjectWindowClose();
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(last_frame, 51) << "the next message pump ends the battle at once";
}

TEST_F(BattleSceneTest, ClosingTheWindowWhileAWonBattleFadesOutLeavesItWon) {
  platform::test::SkipDrawing(true);
  bool killed = false;
  bool closed = false;
  const int result = Battle(0, [&] {
    if (!killed && PlayerReady()) {
      KillTheEnemy();
      killed = true;
    } else if (!closed && BattleResult == 1) {
      platform::test::InjectWindowClose();
      closed = true;
    }
  });
  EXPECT_EQ(result, 1);
  EXPECT_GT(GetFadeBright(), 0) << "left before the fade-out ended";
}

// The exit button at (576, 464), then the dialog's yes (256, 332) or no
// (384, 332). The script's steps run as frames are shown: the dialog's
// frames once it has opened.
std::unique_ptr<ScreenScript> ExitScript(bool yes) {
  auto script = std::make_unique<ScreenScript>();
  script->Click(600, 470).Wait(4).Click(yes ? 256 : 384, 332);
  return script;
}

TEST_F(BattleSceneTest, ExitYesGivesTheBattleUpWithAFadeOut) {
  std::unique_ptr<ScreenScript> script;
  int asked_at = -1;
  int decided_at = -1;
  int clock_at_decision = 0;
  int frames = 0;  // battle frames since the script began
  const int result = Battle(0, [&] {
    if (script) ++frames;
    if (asked_at == -1 && PlayerReady()) {
      script = ExitScript(true);
      asked_at = FrameCount;
    }
    if (decided_at == -1 && BattleResult != 0) {
      decided_at = FrameCount;
      clock_at_decision = GetGClock();
    }
    if (decided_at != -1 && FrameCount == decided_at + 5) {
      EXPECT_EQ(GetGClock(), clock_at_decision) << "the play clock stopped";
    }
  });
  EXPECT_EQ(result, -1);
  ASSERT_NE(decided_at, -1);
  EXPECT_EQ(decided_at, asked_at + 3) << "clicked in the third frame, the dialog inside it";
  EXPECT_GE(script->Frames() - frames, 6) << "the dialog ran its own frames";
  EXPECT_GE(FrameCount - decided_at, 15) << "a fade-out of 16 steps";
}

TEST_F(BattleSceneTest, ExitNoGoesOnWithTheBattle) {
  std::unique_ptr<ScreenScript> script;
  int asked_at = -1;
  int frames = 0;  // battle frames since the script began
  const int result = Battle(0, [&] {
    if (script) ++frames;
    if (asked_at == -1 && PlayerReady()) {
      script = ExitScript(false);
      asked_at = FrameCount;
    }
    if (asked_at != -1 && FrameCount == asked_at + 40) platform::test::InjectWindowClose();
  });
  EXPECT_EQ(result, 0);
  EXPECT_GE(script->Frames() - frames, 6) << "the dialog ran its own frames";
  EXPECT_EQ(BattleResult, 0);
}

// A won battle that fades out still takes clicks on its buttons; the exit
// dialog's yes must not make it a loss.
TEST_F(BattleSceneTest, ExitYesWhileAWonBattleFadesOutLeavesItWon) {
  std::unique_ptr<ScreenScript> script;
  int frames = 0;  // battle frames since the script began
  int results_seen = 0;
  const int result = Battle(0, [&] {
    if (script) ++frames;
    if (!script && PlayerReady()) {
      KillTheEnemy();
      script = ExitScript(true);
    }
    if (BattleResult != 0 && BattleResult != 1) ++results_seen;
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(results_seen, 0) << "the result changed once only";
  EXPECT_GE(script->Frames() - frames, 6) << "the dialog was opened and answered during the fade-out";
}

}  // namespace
