// The items and the function keys, on the panel run by hand: each kind's
// effect and cost, one item a turn, empty slots, the item buttons, a held
// key's guard, the mode keys, and keys only on the player's turn.
#include <gtest/gtest.h>

#include <vector>

#include "battle_scene_fixture.h"
#include "game/battle/battle_resources.h"
#include "game/battle/battle_state.h"
#include "game/battle/items.h"
#include "game/battle/turn_order.h"
#include "game/main/save_data.h"
#include "media/sound_slots.h"
#include "platform/input_test_seams.h"

namespace {

// Each kind's effect, from a tank that has every shot flag set; and what
// any use costs: 100 delay, the turn's item, the slot in the tank and in
// the garage, and the item effect at the tank.
TEST_F(BattlePanelTest, EachItemKindsEffectAndTheCostOfUsingIt) {
  const struct {
    const char* name;
    int kind;
    int life;  // before
    int expectedLife;
    int itemShot, teleportShot, volleys;  // after
  } cases[] = {
      {"heal, not above the maximum", 0, 900, 950, 1, 1, 3},
      {"heal of 40 %", 0, 100, 480, 1, 1, 3},
      {"item missile", 1, 500, 500, 1, 0, 0},
      {"teleport shot", 2, 500, 500, 0, 1, 0},
      {"two volleys", 3, 500, 500, 0, 0, 2},
      {"full heal", 4, 100, 950, 1, 1, 3},
      {"three volleys", 5, 500, 500, 0, 0, 3},
      {"a kind beyond 5 only costs", 9, 500, 500, 1, 1, 3},
  };
  Tank& t = Tanks[0];
  ASSERT_EQ(t.maxLife, 950);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChangeTurn(0);  // a turn of its own: one item a turn
    ItemEffect = EffectRecord{-1, -1, 0};
    t.life = c.life;
    t.itemShot = t.teleportShot = 1;
    t.volleys = 3;
    t.items[2] = GarageSlots[2] = c.kind;
    const int delay = t.delay;
    UseItem(2);
    EXPECT_EQ(t.life, c.expectedLife);
    EXPECT_EQ(t.itemShot, c.itemShot);
    EXPECT_EQ(t.teleportShot, c.teleportShot);
    EXPECT_EQ(t.volleys, c.volleys);
    EXPECT_EQ(t.delay, delay + 100);
    EXPECT_EQ(ItemUsedThisTurn, 1);
    EXPECT_EQ(t.items[2], kNoItem);
    EXPECT_EQ(GarageSlots[2], kNoItem);
    EXPECT_EQ(GarageSlots[0], 0) << "the other slots stay";
    EXPECT_EQ(ItemEffect.x, t.x);
    EXPECT_EQ(ItemEffect.y, t.y);
    EXPECT_EQ(ItemEffect.frame, 0);
  }
}

TEST_F(BattlePanelTest, ASecondItemInATurnIsRefusedTheNextTurnAllowsOne) {
  Tank& t = Tanks[0];
  UseItem(1);  // kind 3: two volleys
  ASSERT_EQ(t.volleys, 2);
  const int delay = t.delay;
  ItemEffect.frame = 5;
  StopGSound(-1);
  UseItem(0);  // kind 0, a heal
  EXPECT_TRUE(Sounding(SoundTable[kSoundRefused])) << "\"wav/select_04.wav\"";
  EXPECT_EQ(t.items[0], 0);
  EXPECT_EQ(GarageSlots[0], 0);
  EXPECT_EQ(t.delay, delay);
  EXPECT_EQ(t.volleys, 2);
  EXPECT_EQ(ItemEffect.frame, 5);
  ChangeTurn(0);  // the player's next turn
  UseItem(3);     // kind 5
  EXPECT_EQ(t.volleys, 3);
  EXPECT_EQ(t.items[3], kNoItem);
}

TEST_F(BattlePanelTest, AnEmptySlotDoesNothing) {
  const int delay = Tanks[0].delay;
  UseItem(2);
  EXPECT_EQ(Tanks[0].delay, delay);
  EXPECT_EQ(ItemUsedThisTurn, 0);
  EXPECT_EQ(ItemEffect.x, -1);
  EXPECT_FALSE(Sounding(SoundTable[kSoundRefused]));
}

TEST_F(BattlePanelTest, ClickingAnItemSlotUsesIt) {
  const int x = 189 + 35 * 1 + 16;
  const int y = 395 + 12;
  platform::test::InjectMouseButton(SDL_BUTTON_LEFT, true, x, y);
  Frame();
  platform::test::InjectMouseButton(SDL_BUTTON_LEFT, false, x, y);
  Frame();
  EXPECT_EQ(Tanks[0].items[1], kNoItem);
  EXPECT_EQ(Tanks[0].volleys, 2);
}

// F6 held: slot 0 is used at once, then tried again every 30 frames (and
// refused, its item being gone and the turn's item used).
TEST_F(BattlePanelTest, HoldingF6UsesSlotZeroOnceAndRetriesEvery30Frames) {
  Tanks[0].life = 100;
  Press(SDL_SCANCODE_F6);
  std::vector<int> accepted;
  std::vector<int> refused;
  for (int frame = 1; frame <= 70; ++frame) {
    StopGSound(-1);
    Frame();
    if (FKeyGuard[3] == 30) accepted.push_back(frame);
    if (Sounding(SoundTable[kSoundRefused])) refused.push_back(frame);
    if (frame == 1) {
      EXPECT_TRUE(Sounding(SoundTable[kSoundButtonClick])) << "the key's click";
      EXPECT_EQ(Tanks[0].life, 100 + 950 * 40 / 100);
      EXPECT_EQ(Tanks[0].items[0], kNoItem);
    }
  }
  EXPECT_EQ(accepted, (std::vector<int>{1, 31, 61}));
  EXPECT_EQ(refused, (std::vector<int>{31, 61}));
  EXPECT_EQ(Tanks[0].life, 480) << "used once";
}

TEST_F(BattlePanelTest, ModeKeysOnlySwitchToTheOtherModeAndF3HeldBlocksF4) {
  Tanks[0].special = 0;
  Press(SDL_SCANCODE_F3);
  Press(SDL_SCANCODE_F4);
  Frame();
  Frame();
  EXPECT_EQ(Tanks[0].special, 0) << "F3 is looked at first and does nothing in normal mode";
  EXPECT_EQ(FKeyGuard[0], 0);
  EXPECT_EQ(FKeyGuard[1], 0);
  Release(SDL_SCANCODE_F3);
  Frame();
  EXPECT_EQ(Tanks[0].special, 1);
  EXPECT_EQ(FKeyGuard[1], 30);
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_EQ(Tanks[0].special, 1);
  EXPECT_EQ(FKeyGuard[1], 0) << "F4 in transformed mode is not taken";
  Release(SDL_SCANCODE_F4);
}

TEST_F(BattlePanelTest, KeysAndButtonsActOnlyOnThePlayersTurn) {
  CurrentTank = 1;
  Press(SDL_SCANCODE_F6);
  Frame();
  EXPECT_EQ(Tanks[0].items[0], 0);
  EXPECT_EQ(FKeyGuard[3], 0);
  Release(SDL_SCANCODE_F6);
}

}  // namespace
