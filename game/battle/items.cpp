/*
 * Spends a tank's carried items: UseItem checks the one-item rule and the slot, ApplyItem turns
 * the kind into healing or shot fields, and then the delay, both slot records and the effect are
 * updated.
 */
#include "game/battle/items.h"

#include "game/battle/battle_resources.h"
#include "game/battle/battle_state.h"
#include "game/battle/turn_order.h"
#include "game/main/save_data.h"
#include "media/game_links.h"
#include "media/sound_slots.h"

namespace {

void Heal(Tank& tank, int percent) {
  // Integer division drops the fraction: 40 % of a maximum of 99 adds 39.
  tank.life += tank.maxLife * percent / 100;
  if (tank.life > tank.maxLife) tank.life = tank.maxLife;
}

// Writes all three fields, so a new shot item replaces an earlier one instead of adding to it.
void SetShot(Tank& tank, int item_shot, int teleport_shot, int volleys) {
  tank.itemShot = item_shot;
  tank.teleportShot = teleport_shot;
  tank.volleys = volleys;
}

}  // namespace

void ApplyItem(int tank, int kind) {
  Tank& t = Tanks[tank];
  switch (kind) {
    case kItemHeal:
      Heal(t, 40);
      break;
    case kItemMissile:
      SetShot(t, 1, 0, 0);
      break;
    case kItemTeleport:
      SetShot(t, 0, 1, 0);
      break;
    case kItemTwoVolleys:
      SetShot(t, 0, 0, 2);
      break;
    case kItemFullHeal:
      Heal(t, 100);
      break;
    case kItemThreeVolleys:
      SetShot(t, 0, 0, 3);
      break;
    default:
      break;
  }
}

void UseItem(int slot) {
  // Tested before the slot is read, so after one item even an empty slot gets the refusal sound.
  if (ItemUsedThisTurn == 1) {
    PlayGSound(SoundTable[kSoundRefused], kGSoundOnce);
    return;
  }
  Tank& tank = Tanks[CurrentTank];
  const int kind = tank.items[slot];
  if (kind == kNoItem) return;
  ApplyItem(CurrentTank, kind);
  AddItemDelay(CurrentTank);
  ItemUsedThisTurn = 1;
  GarageSlots[slot] = kNoItem;
  tank.items[slot] = kNoItem;
  ItemEffect = EffectRecord{tank.x, tank.y, 0};
}
