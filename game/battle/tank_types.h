#pragma once
// The seven tank types, the start positions of every stage, the sprite
// animations, and the set-up of one tank for a battle.
#include "game/battle/battle_state.h"
#include "game/main/save_data.h"

constexpr int kTankTypeCount = 7;
constexpr int kTankAnimationCount = 6;  // 0 idle, 1 wreck, 2 firing, 3 walking, 4 weak idle, 5 blocked
constexpr int kTankAnimationFrames = 5;
constexpr int kAnimationRestart = 254;  // back to frame 0
constexpr int kAnimationOver = 255;

struct TankSpecRow {
  const char* name;  // as the battle's log lines name the type
  int armour;
  int life;
  int move;          // x 10: the movement allowance of a turn
  int minAngle;
  int maxAngle;
  int maxPower;
  int turnDelay;
  int shotCost;
  int specialShotCost;
  int moveCost;      // divided by move: the delay of one movement tick
};

extern const TankSpecRow TankSpec[kTankTypeCount];

struct MapPoint {
  int x, y;
};

// Per stage and side, the four start slots.
extern const MapPoint StartPositions[kStageCount][2][kStartSlotCount];

// Sprite cells by [type][animation][mode 0 normal, 1 transformed][frame].
extern const int TankAnimations[kTankTypeCount][kTankAnimationCount][2][kTankAnimationFrames];

// Sets up tank record `tank` for a battle of `stage`: its sounds and pose
// sheets, its type's values, and its place at entry (tank mod 4) of
// StartOrder. The stage map must be loaded.
void LoadTank(int tank, int type, int controller, int side, int stage);

// Refills StartOrder with a random order of the start slots 0..3.
void ShuffleStartPositions();
