/*
 * Holds the slot numbers of the battle's pictures and sounds in global tables and fills them
 * through the media loaders. A slot of -1 means nothing is loaded, and the free functions rely on
 * it. Shared resources are loaded in one pass behind the loading screen, while tank sounds and
 * sprites are freed here around each battle. ResetBattleHandles has to run before any load,
 * because it forgets slots without freeing them.
 */
#include "game/battle/battle_resources.h"

#include <cstdio>

#include "game/battle/tank.h"
#include "game/main/loading_screen.h"
#include "media/image_slots.h"
#include "media/sound_slots.h"

// Indexed by SoundTableEntry; kSoundTableMembers must keep the same order.
int SoundTable[kSoundTableSize] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
PanelImageSlots PanelImages = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
BattleImageSlots BattleImages = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                 -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int DamageMapImages[kDamageMapCount + 1] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                            -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                            -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int StampImages[kStampCount + 1] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int BombEffects[kBombEffectCount + 1] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int RadarImage = -1;

namespace {

// Values for the key argument that Sheet and Single pass to the image loaders.
constexpr int kOpaque = -1;
constexpr int kTransparent = 0;

// The entries for normal and transformed mode name the same file, and each gets its own load call.
const char* const kSoundTableMembers[kSoundTableSize] = {
    "wav/game_01.wav",   "wav/game_02.wav",   "wav/game_03.wav",   "wav/game_04.wav",
    "wav/game_05.wav",   "wav/tova_01.wav",   "wav/tova_01.wav",   "wav/select_01.wav",
    "wav/select_02.wav", "wav/select_03.wav", "wav/select_04.wav", "wav/chyoku.wav",
};

// count may be smaller than across * down, which leaves the last places of the grid out: the idle
// figure takes 56 of 10 * 6.
int Sheet(const char* member, int count, int across, int down, int w, int h, int key) {
  return LoadGDivImage(member, count, across, down, w, h, 1, key);
}

int Single(const char* member, int key) { return LoadGImage(member, 1, key, 0, 0); }

// pattern must hold exactly one integer conversion: "chakudan/dm%02d.bmp" with 7 names dm07.bmp.
// The result has to fit 63 characters, or snprintf cuts it.
int Numbered(const char* pattern, int n, int key) {
  char member[64];
  std::snprintf(member, sizeof member, pattern, n);
  return Single(member, key);
}

}  // namespace

// Marks slots as empty without freeing them; called after a load, it would lose what is loaded. A
// plain 0 would not do, since the free functions take everything but -1 for a loaded slot.
void ResetBattleHandles() {
  for (int tank = 0; tank < kMaxTanks; ++tank) {
    for (int& sound : TankSounds[tank]) sound = -1;
    for (int& sheet : Tanks[tank].poseSheets) sheet = -1;
  }
  for (int& sound : SoundTable) sound = -1;
}

// LoadCast calls this before it loads the next cast, so a battle's tank sounds outlast the battle
// itself.
void FreeTankSounds() {
  for (auto& sounds : TankSounds) {
    for (int& sound : sounds) {
      if (sound == -1) continue;
      FreeGSound(sound);
      // Marked empty at once, so a repeated call frees nothing twice.
      sound = -1;
    }
  }
}

// LeaveBattle calls this on every way out, even when the map failed to load and no cast was
// loaded; the -1 test makes that harmless.
void FreeTankSprites() {
  for (Tank& tank : Tanks) {
    for (int& sheet : tank.poseSheets) {
      if (sheet == -1) continue;
      FreeGImage(sheet);
      sheet = -1;
    }
  }
}

// Must run before CreateBattleButtons, which takes the lights slot. The 11-cell number sheets have
// one sign beside the ten digits, such as the play clock's colon or the angle's minus; the 10-cell
// sheets hold digits only.
void LoadPanelImages() {
  PanelImages.portrait = Sheet("battle_bg/panel_A.bmp", 8, 8, 1, 48, 48, kTransparent);
  PanelImages.items = Sheet("battle_bg/panel_item.bmp", 7, 7, 1, 32, 24, kOpaque);
  PanelImages.lights = Sheet("battle_bg/panel_light.bmp", 23, 20, 2, 32, 32, kOpaque);
  PanelImages.turn = Sheet("battle_bg/panel_turn.bmp", 6, 5, 2, 112, 80, kTransparent);
  PanelImages.shotLimit = Sheet("battle_bg/panel_C01.bmp", 11, 11, 1, 32, 48, kTransparent);
  PanelImages.playClock = Sheet("battle_bg/panel_C02.bmp", 11, 11, 1, 16, 32, kTransparent);
  PanelImages.angleDigits = Sheet("battle_bg/panel_C03.bmp", 11, 11, 1, 8, 8, kTransparent);
  PanelImages.turnClock = Sheet("battle_bg/panel_C04.bmp", 10, 10, 1, 16, 32, kOpaque);
  PanelImages.delayDigits = Sheet("battle_bg/panel_C05.bmp", 10, 10, 1, 16, 16, kTransparent);
}

void LoadBattleResources() {
  // Nothing between here and StopLoadingScreen returns early; a new early exit would have to stop
  // the screen itself.
  StartLoadingScreen();
  for (int i = 0; i < kSoundTableSize; ++i) SoundTable[i] = LoadGSound(kSoundTableMembers[i]);

  BattleImageSlots& b = BattleImages;
  b.idleFigure = Sheet("battle_chr/KOTA.bmp", 56, 10, 6, 64, 80, kTransparent);
  b.panel = Single("battle_bg/panel.bmp", kTransparent);
  b.panelCursor = Sheet("battle_bg/panel_cursor.bmp", 2, 2, 1, 16, 16, kTransparent);
  b.panelExit = Sheet("battle_bg/panel_exit.bmp", 2, 2, 1, 48, 16, kOpaque);
  b.turnCursor = Sheet("battle_chr_icon/turn_cursor.bmp", 5, 5, 1, 16, 40, kTransparent);
  b.mouseCursor = Sheet("battle_chr_icon/mouse_cursor.bmp", 9, 9, 1, 32, 32, kTransparent);
  // The five shot sheets share one layout, so a cell number means the same place in each.
  b.bulletTama = Sheet("bullet/tama.bmp", 17, 10, 2, 64, 64, kTransparent);
  b.bulletItemMissile = Sheet("bullet/Item_missile.bmp", 17, 10, 2, 64, 64, kTransparent);
  b.bulletKoudan = Sheet("bullet/koudan.bmp", 17, 10, 2, 64, 64, kTransparent);
  b.bulletLaser = Sheet("bullet/laser.bmp", 17, 10, 2, 64, 64, kTransparent);
  b.bulletMissile = Sheet("bullet/missile.bmp", 17, 10, 2, 64, 64, kTransparent);
  b.poweredTrail = Sheet("bullet/p_up.bmp", 8, 8, 1, 64, 64, kTransparent);

  // Damage maps and stamps interleaved: dm n and stp n up to 24, then dm 25..32.
  for (int n = 1; n <= kDamageMapCount; ++n) {
    DamageMapImages[n] = Numbered("chakudan/dm%02d.bmp", n, kOpaque);
    // There are fewer stamps than damage maps; without this test n = 25 would write past
    // StampImages.
    if (n <= kStampCount) StampImages[n] = Numbered("chakudan/stp%02d.bmp", n, kOpaque);
  }
  for (int n = 1; n <= kBombEffectCount; ++n) {
    char member[64];
    std::snprintf(member, sizeof member, "bomb_effect/bomb_%02d.bmp", n);
    // Each effect is a grid of 3 by 8 cells.
    BombEffects[n] = Sheet(member, 24, 3, 8, 210, 160, kTransparent);
  }
  b.lifeGauge = Sheet("battle_chr_icon/life.bmp", 30, 20, 2, 32, 8, kTransparent);
  b.damageDigits = Sheet("battle_chr_icon/chr_suzi.bmp", 22, 22, 1, 8, 8, kTransparent);
  RadarImage = Single("battle_bg/map_radar.bmp", kOpaque);
  b.radarMarkers = Sheet("battle_bg/map_maker.bmp", 3, 3, 1, 4, 4, kTransparent);
  b.help = Sheet("help/help.bmp", 6, 5, 2, 120, 64, kTransparent);
  // RunBattle passes the cell counts of this sheet and the transform sheet, 12 and 14, to
  // RunEffect; they must change together.
  b.itemEffect = Sheet("effects/item.bmp", 12, 3, 4, 192, 192, kTransparent);
  b.transformEffect = Sheet("effects/henkei.bmp", 14, 2, 7, 268, 268, kTransparent);
  b.tornado = Sheet("effects/tatumaki.bmp", 16, 7, 3, 88, 72, kTransparent);
  b.fireWall = Sheet("effects/FIREWALL.bmp", 16, 7, 3, 88, 72, kTransparent);

  StopLoadingScreen();
  ShowGCursor();
}
