/*
 * Turns one explosion into damage on the tanks it touches. The damage map is laid over the impact
 * point and gives each tank one strength; ApplyBlastDamage then rolls armour against it, applies
 * the shooter's shot modifiers and updates life, the damage popup and the hit records.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/battle/battle_state.h"
#include "game/battle/explosions.h"
#include "game/battle/kept_picture.h"
#include "game/battle/movement.h"
#include "platform/log.h"
#include "platform/random.h"

namespace {

constexpr int kItemMissileStun = 3;

// Per tank, the largest damage-map value within its box; 0 for a tank the
// blast does not reach.
void FindCandidates(int damage_map, int x, int y, int candidate[kMaxTanks]) {
  KeptPicture map{};
  // Without a kept picture the candidates stay 0, so the blast harms nobody.
  if (!GetKeptPicture(damage_map, &map)) return;
  const int left = x - map.width / 2;
  const int top = y - map.height / 2;
  for (int r = 0; r < map.height; ++r) {
    for (int c = 0; c < map.width; ++c) {
      const int value = *KeptPixel(map, c, r);
      if (value == 0) continue;
      for (int t = 0; t < TankCount; ++t) {
        // The strongest pixel counts, not the sum, so a larger overlap alone adds no damage.
        if (value > candidate[t] && HitTankBox(t, left + c, top + r) != 0) candidate[t] = value;
      }
    }
  }
}

// The text of minus the tank's popupDamage; a sum beyond the record's seven
// characters keeps its first seven.
void WriteDamageText(Tank& t) {
  char text[16] = {};
  std::snprintf(text, sizeof text, "%d", -t.popupDamage);
  std::memcpy(t.damageText, text, sizeof t.damageText - 1);
  t.damageText[sizeof t.damageText - 1] = '\0';
}

}  // namespace

void ApplyBlastDamage(int damage_map, int x, int y, int shooter) {
  int candidate[kMaxTanks] = {};
  FindCandidates(damage_map, x, y, candidate);
  const bool reached = std::any_of(candidate, candidate + kMaxTanks, [](int value) { return value > 0; });
  Tank& s = Tanks[shooter];
  if (reached && shooter == 0) HitCount += 1;
  platform::LogPrintf("Hit:S:%d,H:%d.", ShotCount, HitCount);
  for (int i = 0; i < TankCount; ++i) {
    if (candidate[i] <= 0) continue;
    Tank& t = Tanks[i];
    const int h = candidate[i] / 2;
    const int a = platform::RandomInt(TankSpec[t.type].armour);
    // A higher roll softens the hit: a candidate of 100 gives h = 50, and a = 20 makes 50 + 80 *
    // 50 / 100 = 90.
    int damage = h + ((100 - a) * h) / 100;
    if (s.powered == 1) {
      damage *= 2;
    } else if (s.itemShot == 1) {
      damage = std::max(1, damage / 2);
      t.stun = kItemMissileStun;
      s.itemShot = 0;
    }
    // Damage adds up in the popup, so a further hit shows the total and restarts its age.
    t.popupDamage += damage;
    t.popupAge = 0;
    WriteDamageText(t);
    t.life -= damage;
    const bool killed = t.life < 0;
    // DrawAimGauge marks a tank dead when shownLife is exactly 0. With a negative life, its steps
    // of 4 could jump past 0, for example from 2 to -2.
    if (killed) t.life = 0;
    if (i != shooter) {
      t.gotDamage = 1;
      s.hitLanded = 1;
    }
    if (i == s.aiTarget && killed) s.aiState = 0;
  }
}
