// The delay costs and the turn change.
#include "game/battle/turn_order.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle_map_fixture.h"
#include "game/battle/battle_resources.h"
#include "game/battle/battle_state.h"
#include "media/game_clock.h"
#include "media/sound_slots.h"

namespace {

struct TankSetup {
  int type;
  int delay;
  int life;
  int state;
};

// Cast writes four fields of each cast tank and leaves the rest as they were, so a test sets
// moveLeft, gotDamage and the like after casting. Delays covers just the cast tanks, in tank
// order.
class TurnOrderTest : public BattleMapTest {
 protected:
  void Cast(const std::vector<TankSetup>& tanks) {
    TankCount = static_cast<int>(tanks.size());
    for (int i = 0; i < TankCount; ++i) {
      Tank& t = Tanks[i];
      t.type = tanks[i].type;
      t.delay = tanks[i].delay;
      t.life = tanks[i].life;
      t.state = tanks[i].state;
    }
  }

  static std::vector<int> Delays() {
    std::vector<int> delays;
    for (int i = 0; i < TankCount; ++i) delays.push_back(Tanks[i].delay);
    return delays;
  }
};

// ChangeTurn(-1) picks the living tank with the least delay, takes that delay off each living
// tank, then charges the mover by its type. In the first row 560 comes off: 600 leaves 40, 580
// leaves 20, and tank 1 falls to 0 and pays 580. In the third row 300 comes off, and the dead
// tank's lower 100 is neither picked nor changed.
TEST_F(TurnOrderTest, TheLivingTankWithTheLowestDelayMovesNext) {
  struct Case {
    const char* name;
    std::vector<TankSetup> tanks;
    int next;
    std::vector<int> delays;
  } cases[] = {
      {"lowest wins, then pays its turn", {{0, 600, 10, 1}, {1, 560, 10, 1}, {0, 580, 10, 1}}, 1, {40, 580, 20}},
      {"a tie goes to the lower number", {{0, 600, 10, 1}, {3, 500, 10, 1}, {5, 500, 10, 1}}, 1, {100, 550, 0}},
      {"the dead keep their delay", {{0, 600, 10, 1}, {1, 100, 0, 99}, {2, 300, 10, 1}}, 2, {300, 100, 540}},
      {"none living: tank 0, nothing moves", {{0, 600, 0, 99}, {1, 100, 0, 99}}, 0, {600, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cast(c.tanks);
    // Starting on the last tank makes the change visible in each row but the third, where the same
    // tank moves twice running.
    CurrentTank = TankCount - 1;
    CameraArrived = 1;
    ChangeTurn(-1);
    EXPECT_EQ(CurrentTank, c.next);
    EXPECT_EQ(Delays(), c.delays);
    EXPECT_EQ(CameraArrived, 0);
    EXPECT_EQ(TurnTankType, c.tanks[c.next].type);
  }
}

// Life is 10 in each row, so tank 1 is picked even in state 99: the pick goes by life, and the
// state only decides whether it turns to 2.
TEST_F(TurnOrderTest, OnlyATankThatStandsBecomesReady) {
  struct Case {
    int state;
    int after;
  } cases[] = {{0, 0}, {99, 99}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {80, 2}};
  for (const Case& c : cases) {
    Cast({{0, 600, 10, 1}, {1, 10, 10, c.state}});
    ChangeTurn(-1);
    ASSERT_EQ(CurrentTank, 1);
    EXPECT_EQ(Tanks[1].state, c.after) << "from " << c.state;
  }
}

TEST_F(TurnOrderTest, TheEndingTurnsTankIsRefilledAndForgetsItsDamage) {
  Cast({{0, 600, 10, 1}, {1, 10, 10, 1}});
  Tanks[0].moveMax = 500;
  Tanks[0].moveLeft = 12;
  Tanks[0].shownMove = 14;
  Tanks[0].gotDamage = 1;
  Tanks[1].aiMoved = 1;
  Tanks[1].gotDamage = 1;
  // Tank 0 is the one whose turn ends, so the refill and the cleared damage fall on it, while
  // aiMoved is cleared on tank 1, whose turn begins.
  CurrentTank = 0;
  ChangeTurn(-1);
  EXPECT_EQ(Tanks[0].moveLeft, 500);
  EXPECT_EQ(Tanks[0].shownMove, 500);
  EXPECT_EQ(Tanks[0].gotDamage, 0);
  EXPECT_EQ(Tanks[1].gotDamage, 1);  // its own damage is for its turn to answer
  EXPECT_EQ(Tanks[1].aiMoved, 0);
}

TEST_F(TurnOrderTest, NamingATankTouchesNoDelayButStartsTheTurnAlike) {
  Cast({{0, 600, 10, 1}, {2, 560, 10, 1}, {6, 580, 10, 3}});
  CurrentTank = 1;
  Tanks[1].moveLeft = 7;
  Tanks[1].gotDamage = 1;
  Tanks[2].aiMoved = 1;
  Tanks[2].stun = 3;
  TurnSeconds = 4;
  SetGCountdown(3);
  ItemUsedThisTurn = MovieInputGuard = IdleFrames = 5;
  Log();

  ChangeTurn(2);

  EXPECT_EQ(CurrentTank, 2);
  EXPECT_EQ(Delays(), (std::vector<int>{600, 560, 580}));
  EXPECT_EQ(Tanks[1].moveLeft, 7);
  EXPECT_EQ(Tanks[1].gotDamage, 0);
  EXPECT_EQ(Tanks[2].aiMoved, 0);
  EXPECT_EQ(Tanks[2].stun, 2);
  // Picked by delay, a tank in state 3 would turn to 2; a named one keeps its state.
  EXPECT_EQ(Tanks[2].state, 3);
  EXPECT_EQ(TurnSeconds, 20);
  // The countdown is in milliseconds: the 20 of TurnSeconds times 1000.
  EXPECT_EQ(GetGCountdown(), 20000);
  EXPECT_EQ(ItemUsedThisTurn, 0);
  EXPECT_EQ(MovieInputGuard, 0);
  EXPECT_EQ(IdleFrames, 0);
  EXPECT_EQ(TurnTankType, 6);
  EXPECT_EQ(Log(), (std::vector<std::string>{"set turn to 2.", "turn change to 2."}));
}

TEST_F(TurnOrderTest, ThePlayersTurnSoundIsNotRestartedWhilePlaying) {
  AddMember("wav/game_01.wav", MakeWav(5000));
  OpenArchive();
  SoundTable[kSoundTurnChange] = LoadGSound("wav/game_01.wav");
  ASSERT_NE(SoundTable[kSoundTurnChange], -1);
  Cast({{0, 600, 10, 1}, {1, 560, 10, 1}});
  Log();

  ChangeTurn(0);
  EXPECT_EQ(CheckGSound(SoundTable[kSoundTurnChange]), 1);
  EXPECT_EQ(Log(), (std::vector<std::string>{"set turn to 0.", "turn change to 0."}));
  ChangeTurn(0);
  // For tank 0 the second message comes only when the sound starts, so a call made while it still
  // plays logs one line. Tank 1 gets both lines even then, and stopping the sound brings the line
  // back for tank 0.
  EXPECT_EQ(Log(), (std::vector<std::string>{"set turn to 0."}));
  ChangeTurn(1);
  EXPECT_EQ(Log(), (std::vector<std::string>{"set turn to 1.", "turn change to 1."}));
  StopGSound(SoundTable[kSoundTurnChange]);
  ChangeTurn(0);
  EXPECT_EQ(Log(), (std::vector<std::string>{"set turn to 0.", "turn change to 0."}));
  SoundTable[kSoundTurnChange] = -1;
}

// The tables are indexed by type. The special flag can raise a shot's cost or remove it: type 5
// goes from 100 to 0, type 6 from 0 to 200.
TEST_F(TurnOrderTest, DelayCostsByType) {
  const int move_costs[] = {2, 2, 2, 1, 100, 2, 2};
  const int shot_costs[] = {100, 100, 100, 100, 0, 100, 0};
  const int special_shot_costs[] = {200, 200, 200, 200, 0, 0, 200};
  for (int type = 0; type < 7; ++type) {
    SCOPED_TRACE(type);
    Tank& t = Tanks[3];
    t.type = type;
    t.delay = 1000;
    t.special = 0;
    AddMoveDelay(3);
    EXPECT_EQ(t.delay, 1000 + move_costs[type]);
    t.delay = 0;
    AddShotDelay(3);
    EXPECT_EQ(t.delay, shot_costs[type]);
    t.delay = 0;
    t.special = 1;
    AddShotDelay(3);
    EXPECT_EQ(t.delay, special_shot_costs[type]);
  }
  Tanks[3].delay = 5;
  AddItemDelay(3);
  AddDelay(3, -30);
  // 5, plus 100 for the item, less 30: a negative amount lowers the delay.
  EXPECT_EQ(Tanks[3].delay, 75);
}

}  // namespace
