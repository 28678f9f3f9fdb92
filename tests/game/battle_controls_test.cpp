// The current tank's controls in the battle's frames: charging and firing
// (also a computer tank's, whatever the player holds), movement and the
// blocked reaction, the static target's turn and the angle keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_scene_fixture.h"
#include "game/battle/battle_resources.h"
#include "game/battle/battle_state.h"
#include "game/battle/tank_types.h"
#include "platform/input_pad.h"
#include "platform/test_seams.h"

namespace {

constexpr int kPadFire = 0x2000;

struct ChargeCase {
  const char* name;
  int held;       // frames the fire key is down (from the frame that starts the charge); 0 to the end
  int released;   // power at the release; 0 for the tank's max power
  int frames;     // charging frames up to the release; 0 for as many as the max power takes
};

class BattleChargeTest : public BattleSceneTest, public ::testing::WithParamInterface<ChargeCase> {};

// While fire is held (and below power 5 in any case) the power after k
// charging frames is k / 2 + 1. Held for three frames, the key goes up at
// power 2.
TEST_P(BattleChargeTest, PowerGrowsEveryOtherFrameUntilTheRelease) {
  const ChargeCase& c = GetParam();
  platform::test::SkipDrawing(true);
  int pressed_at = -1;
  int started_at = -1;
  int released_at = -1;
  const int result = Battle(0, [&] {
    if (pressed_at == -1 && PlayerReady()) {
      Press(SDL_SCANCODE_SPACE);
      pressed_at = FrameCount;
    } else if (pressed_at != -1 && c.held != 0 && FrameCount == pressed_at + c.held) {
      Release(SDL_SCANCODE_SPACE);
    }
    const Tank& t = Tanks[0];
    if (started_at == -1 && t.state == 3) {
      started_at = FrameCount;
      EXPECT_EQ(t.power, 0);
    } else if (started_at != -1 && released_at == -1) {
      const int k = FrameCount - started_at;
      if (t.state == 3) {
        EXPECT_EQ(t.power, k / 2 + 1) << "after " << k << " charging frames";
      } else {
        EXPECT_EQ(t.state, 4);
        released_at = FrameCount;
        platform::test::InjectWindowClose();
      }
    }
  });
  EXPECT_EQ(result, 0);
  ASSERT_NE(released_at, -1);
  const int max_power = TankSpec[0].maxPower;
  const int released = c.released != 0 ? c.released : max_power;
  EXPECT_EQ(Tanks[0].lastPower, released);
  // The release frame charges once more while held; at power 5 the
  // released key lets go in the next frame.
  const int frames = c.frames != 0 ? c.frames : 2 * (max_power - 1);
  EXPECT_EQ(released_at - started_at, frames);
}

INSTANTIATE_TEST_SUITE_P(Fire, BattleChargeTest,
                         ::testing::Values(ChargeCase{"OneFramePressGoesOnToFive", 1, 5, 9},
                                           ChargeCase{"ReleasedAtPowerTwoGoesOnToFive", 3, 5, 9},
                                           ChargeCase{"HeldReleasesAtMaxPower", 0, 0, 0}),
                         [](const ::testing::TestParamInfo<ChargeCase>& info) { return std::string(info.param.name); });

// The player holds fire through an enemy's charge: the computer tank still
// lets go at the power it planned.
TEST_F(BattleSceneTest, AComputerTankReleasesAtItsPlannedPowerWhateverThePlayerHolds) {
  platform::test::SkipDrawing(true);
  bool tapped = false;
  bool holding = false;
  int planned = -1;
  int charging_frames_held = 0;
  const int result = Battle(4, [&] {
    if (!tapped && PlayerReady()) {
      Press(SDL_SCANCODE_SPACE);
      tapped = true;
      return;
    }
    if (tapped && !holding && CurrentTank == 0 && Tanks[0].state == 3) Release(SDL_SCANCODE_SPACE);
    if (!holding && CurrentTank == 1) {
      Press(SDL_SCANCODE_SPACE);
      holding = true;
    }
    const Tank& enemy = Tanks[1];
    if (CurrentTank == 1 && enemy.state == 3) {
      planned = enemy.aiPower;
      if ((platform::GetPadState() & kPadFire) != 0) ++charging_frames_held;
    }
    if (planned != -1 && enemy.state == 4) platform::test::InjectWindowClose();
  });
  EXPECT_EQ(result, 0);
  ASSERT_GE(planned, 5);
  ASSERT_LT(planned, Tanks[1].maxPower) << "the case that tells the planned power from the maximum";
  EXPECT_GT(charging_frames_held, 5) << "the player's fire key was down during the charge";
  EXPECT_EQ(Tanks[1].lastPower, planned);
}

TEST_F(BattleSceneTest, LeftAndRightTogetherMoveLeftEveryOtherFrame) {
  platform::test::SkipDrawing(true);
  int pressed_at = -1;
  int x0 = 0;
  int last_move = 0;
  int steps_on_odd = 0;
  int steps = 0;
  const int result = Battle(0, [&] {
    const Tank& t = Tanks[0];
    if (pressed_at == -1 && PlayerReady()) {
      Press(SDL_SCANCODE_LEFT);
      Press(SDL_SCANCODE_RIGHT);
      pressed_at = FrameCount;
      x0 = t.x;
      last_move = t.moveLeft;
      ASSERT_EQ(t.facing, -1) << "the player starts facing right";
      return;
    }
    if (pressed_at == -1) return;
    if (t.moveLeft != last_move) {
      EXPECT_EQ(last_move - t.moveLeft, 10);
      ++steps;
      // FrameCount was raised at the end of the frame: an even frame shows odd here.
      if (FrameCount % 2 == 0) ++steps_on_odd;
      last_move = t.moveLeft;
    }
    if (FrameCount == pressed_at + 30) {
      EXPECT_EQ(t.facing, 1);
      EXPECT_LT(t.x, x0);
      EXPECT_TRUE(Sounding(TankSounds[0][0])) << "the movement sound runs";
      platform::test::InjectWindowClose();
    }
  });
  EXPECT_EQ(result, 0);
  EXPECT_GE(steps, 12);
  EXPECT_EQ(steps_on_odd, 0) << "movement ticks on even frames only";
}

// Facing right with no movement left, one frame of left turns the tank and
// is no move attempt; left again (two frames, so that one of them is a
// movement tick) brings the blocked sound and reaction.
TEST_F(BattleSceneTest, TurningWithoutMovementLeftIsNoMoveAttemptButMovingIs) {
  platform::test::SkipDrawing(true);
  int start = -1;
  bool blocked_on_turn = false;
  int turned_at = -1;
  int blocked_at = -1;
  const int result = Battle(0, [&] {
    Tank& t = Tanks[0];
    if (start == -1 && PlayerReady()) start = FrameCount;
    if (start == -1) return;
    const int f = FrameCount - start;
    if (f < 12) t.moveLeft = t.shownMove = 0;
    if (f == 0) Press(SDL_SCANCODE_LEFT);
    if (f == 1) Release(SDL_SCANCODE_LEFT);
    if (turned_at == -1 && t.facing == 1) turned_at = f;
    if (f >= 2 && f < 8 && (t.state == 80 || Sounding(TankSounds[0][2]))) blocked_on_turn = true;
    if (f == 8) Press(SDL_SCANCODE_LEFT);
    if (f == 10) Release(SDL_SCANCODE_LEFT);
    if (blocked_at == -1 && t.state == 80) {
      blocked_at = f;
      EXPECT_TRUE(Sounding(TankSounds[0][2])) << "the blocked sound";
    }
    if (f == 20) platform::test::InjectWindowClose();
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(turned_at, 2);
  EXPECT_FALSE(blocked_on_turn);
  EXPECT_GE(blocked_at, 10);
  EXPECT_LE(blocked_at, 11);
}

// After the player's shot the turn goes to the static target, which hands
// it on in its first ready frame without charging.
TEST_F(BattleSceneTest, TheStaticTargetEndsItsTurnOnItsFirstReadyFrame) {
  platform::test::SkipDrawing(true);
  bool tapped = false;
  int target_turn_at = -1;
  bool target_charged = false;
  const int result = Battle(0, [&] {
    if (!tapped && PlayerReady()) {
      Press(SDL_SCANCODE_SPACE);
      tapped = true;
    } else if (tapped && Tanks[0].state == 3) {
      Release(SDL_SCANCODE_SPACE);
    }
    if (Tanks[1].state == 3) target_charged = true;
    if (target_turn_at == -1 && CurrentTank == 1) {
      target_turn_at = FrameCount;
      EXPECT_EQ(Tanks[1].state, 2);
    } else if (target_turn_at != -1) {
      EXPECT_EQ(CurrentTank, 0) << "the turn came back at once";
      platform::test::InjectWindowClose();
    }
  });
  EXPECT_EQ(result, 0);
  ASSERT_NE(target_turn_at, -1);
  EXPECT_FALSE(target_charged);
}

// Up turns the barrel twice a frame on the player's own turn (before and
// after the camera) and once during another tank's; never while stunned.
TEST_F(BattleSceneTest, AngleKeysOnTheOwnTurnOnOthersAndStunned) {
  platform::test::SkipDrawing(true);
  enum Phase { kWaiting, kOwnTurn, kStunned, kFired, kOthersTurn, kDone };
  Phase phase = kWaiting;
  int phase_start = 0;
  int angle_at_start = 0;
  std::vector<int> gains;
  const auto next = [&](Phase p) {
    gains.push_back(Tanks[0].angle - angle_at_start);
    phase = p;
    phase_start = FrameCount;
    angle_at_start = Tanks[0].angle;
  };
  const int result = Battle(4, [&] {
    Tank& t = Tanks[0];
    switch (phase) {
      case kWaiting:
        if (!PlayerReady()) return;
        t.angle = t.minAngle;
        Press(SDL_SCANCODE_UP);
        phase = kOwnTurn;
        phase_start = FrameCount;
        break;
      case kOwnTurn:
        // The key arrives two frames on; then five frames of turning.
        if (FrameCount == phase_start + 1) angle_at_start = t.angle;
        if (FrameCount == phase_start + 6) {
          next(kStunned);
          t.stun = 1;
        }
        break;
      case kStunned:
        if (FrameCount == phase_start + 5) {
          next(kFired);
          t.stun = 0;
          Release(SDL_SCANCODE_UP);
          Press(SDL_SCANCODE_SPACE);
        }
        break;
      case kFired:
        if (t.state == 3) Release(SDL_SCANCODE_SPACE);
        if (CurrentTank != 0 && t.state != 4) {
          t.angle = t.minAngle;
          Press(SDL_SCANCODE_UP);
          phase = kOthersTurn;
          phase_start = FrameCount;
        }
        break;
      case kOthersTurn:
        if (FrameCount == phase_start + 1) angle_at_start = t.angle;
        if (FrameCount == phase_start + 6) {
          EXPECT_NE(CurrentTank, 0) << "still the enemy's turn";
          next(kDone);
          platform::test::InjectWindowClose();
        }
        break;
      case kDone:
        break;
    }
  });
  EXPECT_EQ(result, 0);
  // Own turn: five frames of 2; stunned: nothing; the enemy's turn: five of 1.
  EXPECT_EQ(gains, (std::vector<int>{10, 0, 5}));
}

}  // namespace
