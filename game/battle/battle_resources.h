#pragma once
// Every picture and sound that battles need beyond each stage's map and each
// tank's sprites and sounds, loaded once at start-up and held to the end.
#include "media/game_links.h"

// Sound table entries.
enum SoundTableEntry {
  kSoundTurnChange = 0,
  kSoundTankFall = 1,
  kSoundEnemyDeath = 2,
  kSoundFireWall = 3,
  kSoundTornado = 4,
  kSoundNormalMode = 5,
  kSoundTransformedMode = 6,
  kSoundButtonChoice = 7,
  kSoundButtonClick = 8,
  kSoundCharacterSelect = 9,
  kSoundRefused = 10,
  kSoundBulletTouch = 11,
};

constexpr int kDamageMapCount = 32;
constexpr int kStampCount = 24;
constexpr int kBombEffectCount = 9;

// The image slots of the panel sheets (LoadPanelImages).
struct PanelImageSlots {
  int portrait;     // "battle_bg/panel_A.bmp"
  int items;        // "battle_bg/panel_item.bmp"
  int lights;       // "battle_bg/panel_light.bmp"
  int turn;         // "battle_bg/panel_turn.bmp"
  int shotLimit;    // "battle_bg/panel_C01.bmp"
  int playClock;    // "battle_bg/panel_C02.bmp"
  int angleDigits;  // "battle_bg/panel_C03.bmp"
  int turnClock;    // "battle_bg/panel_C04.bmp"
  int delayDigits;  // "battle_bg/panel_C05.bmp"
};

// The image slots of the battle resources (LoadBattleResources).
struct BattleImageSlots {
  int idleFigure;     // "battle_chr/KOTA.bmp"
  int panel;          // "battle_bg/panel.bmp"
  int panelCursor;    // "battle_bg/panel_cursor.bmp"
  int panelExit;      // "battle_bg/panel_exit.bmp"
  int turnCursor;     // "battle_chr_icon/turn_cursor.bmp"
  int mouseCursor;    // "battle_chr_icon/mouse_cursor.bmp"
  int bulletTama;     // "bullet/tama.bmp"
  int bulletItemMissile;  // "bullet/Item_missile.bmp"
  int bulletKoudan;   // "bullet/koudan.bmp"
  int bulletLaser;    // "bullet/laser.bmp"
  int bulletMissile;  // "bullet/missile.bmp"
  int poweredTrail;   // "bullet/p_up.bmp"
  int lifeGauge;      // "battle_chr_icon/life.bmp"
  int damageDigits;   // "battle_chr_icon/chr_suzi.bmp"
  int radarMarkers;   // "battle_bg/map_maker.bmp"
  int help;           // "help/help.bmp"
  int itemEffect;     // "effects/item.bmp"
  int transformEffect;  // "effects/henkei.bmp"
  int tornado;        // "effects/tatumaki.bmp"
  int fireWall;       // "effects/FIREWALL.bmp"
};

extern PanelImageSlots PanelImages;
extern BattleImageSlots BattleImages;
// Slot n holds "chakudan/dm%02d.bmp" and "chakudan/stp%02d.bmp"; slot 0 is never loaded.
extern int DamageMapImages[kDamageMapCount + 1];
extern int StampImages[kStampCount + 1];
// "bomb_effect/bomb_01.bmp" .. "bomb_09.bmp": 1-3 group A, 4-6 group B, 7-9 group C (index 0 unused).
extern int BombEffects[kBombEffectCount + 1];
// "battle_bg/map_radar.bmp".
extern int RadarImage;

void ResetBattleHandles();
void FreeTankSounds();
void FreeTankSprites();
void LoadPanelImages();
void LoadBattleResources();
