/*
 * Carries a shot from impact to the next volley or the next turn. ArmExplosion fills the slot with
 * the bullet's number, and UpdateExplosions draws and advances each running slot, cutting the
 * crater and dealing damage on the way. A slot's frame of -1 means idle. FinishShot then works on
 * the current tank, not on a slot.
 */
#include "game/battle/explosions.h"

#include "game/battle/battle_resources.h"
#include "game/battle/battle_state.h"
#include "game/battle/shot.h"
#include "game/main/pass_level_tier.h"
#include "game/main/save_data.h"
#include "media/image_slots.h"
#include "media/sound_slots.h"
#include "platform/draw_state.h"

// The two middle tiers share a stamp, while DamageMapIndex tells them apart: type 1, special 1,
// tier 2 gives stamp 17 but damage map 23.
const int StampIndex[kTankTypeCount][2][kPassTierCount] = {
    {{1, 2, 2, 3}, {13, 14, 14, 15}},  {{4, 5, 5, 6}, {16, 17, 17, 18}}, {{7, 8, 8, 9}, {19, 20, 20, 21}},
    {{10, 11, 11, 12}, {22, 23, 23, 24}}, {{0, 0, 0, 0}, {0, 0, 0, 0}},   {{1, 1, 1, 1}, {1, 1, 1, 1}},
    {{2, 2, 2, 2}, {2, 2, 2, 2}},
};

const int DamageMapIndex[kTankTypeCount][2][kPassTierCount] = {
    {{1, 2, 3, 4}, {17, 18, 19, 20}},     {{5, 6, 7, 8}, {21, 22, 23, 24}}, {{9, 10, 11, 12}, {25, 26, 27, 28}},
    {{13, 14, 15, 16}, {29, 30, 31, 32}}, {{0, 0, 0, 0}, {0, 0, 0, 0}},     {{1, 1, 1, 1}, {1, 1, 1, 1}},
    {{2, 2, 2, 2}, {2, 2, 2, 2}},
};

namespace {

constexpr int kEffectCycle = 3;
constexpr int kGroupA = 1;  // first sheet of each group in BombEffects
constexpr int kGroupB = 4;
constexpr int kGroupC = 7;
constexpr int kEffectOpacity = 192;
constexpr int kEffectHalfWidth = 105;  // the 210 x 160 cell is centred on the impact,
constexpr int kEffectLift = 120;       // which lies 40 pixels above the cell's bottom
constexpr int kBlastFrame = 6;
constexpr int kLastFrame = 24;

// PassLevel is read only for types below kCharacterTypeCount; the rest use tier 0.
int Tier(const Tank& t) { return t.type < kCharacterTypeCount ? PassLevelTier(PassLevel[t.type]) : 0; }

}  // namespace

// The cycle is shared by all tanks and advances before use: from 0, a type 2 tank gets sheet 4 + 1
// = 5.
int GetBombEffect(int tank) {
  BombEffectCycle = (BombEffectCycle + 1) % kEffectCycle;
  const int type = Tanks[tank].type;
  const int group = type == 1 ? kGroupC : type == 2 ? kGroupB : kGroupA;
  return BombEffects[group + BombEffectCycle];
}

int GetCraterStamp(int tank) {
  const Tank& t = Tanks[tank];
  return StampImages[StampIndex[t.type][t.special][Tier(t)]];
}

int GetDamageMap(int tank) {
  const Tank& t = Tanks[tank];
  return DamageMapImages[DamageMapIndex[t.type][t.special][Tier(t)]];
}

void ArmExplosion(int tank, int j, int x, int y) {
  StopBullet(Tanks[tank], j);
  ExplosionSlot& slot = Explosion[j];
  slot.effect = GetBombEffect(tank);
  CurrentDamageMap = GetDamageMap(tank);
  CurrentStamp = GetCraterStamp(tank);
  slot.frame = 0;
  slot.x = x;
  slot.y = y;
  slot.shooter = tank;
  // The slot keeps its own stamp and damage map, because the next armed explosion overwrites the
  // Current values before this one reaches its blast frame.
  slot.stamp = CurrentStamp;
  slot.damageMap = CurrentDamageMap;
  PlayGSound(TankSounds[tank][4], kGSoundOnce);
}

void UpdateExplosions() {
  for (ExplosionSlot& slot : Explosion) {
    if (slot.frame == -1) continue;
    platform::SetAlphaBlend(kEffectOpacity);
    // With the camera at x 200, an impact at x 500 puts the cell's left edge at 195.
    DrawGDivImage(slot.frame, slot.x - CameraX - kEffectHalfWidth, slot.y - CameraY - kEffectLift, slot.effect, 0);
    platform::SetAlphaBlend(platform::kBlendOff);
    if (slot.frame == kBlastFrame) {
      CutCrater(slot.stamp, slot.x, slot.y);
      ApplyBlastDamage(slot.damageMap, slot.x, slot.y, slot.shooter);
    }
    slot.frame += 1;
    // Frame 24 is still drawn; the slot is already idle when EndShotWhenOver runs.
    if (slot.frame > kLastFrame) {
      slot.frame = -1;
      EndShotWhenOver(slot.shooter);
    }
    CameraArrived = 0;
  }
}

void FinishShot() {
  Tank& t = Tanks[CurrentTank];
  ClearShotFlags(t);
  // Two volleys drop to 1 here and fire again, then to 0 and pass the turn; a tank in state 99
  // passes it at once.
  if (t.volleys > 0) t.volleys -= 1;
  if (t.volleys > 0 && t.state != 99) {
    t.anim = 0;
    t.state = 4;
    t.animCount = 0;
    t.lastPower = t.power;
    t.bulletSprite = GetShotSprite(CurrentTank);
    PlayGSound(TankSounds[CurrentTank][3], kGSoundOnce);
    return;
  }
  PassTurnAfterShot(CurrentTank);
}
