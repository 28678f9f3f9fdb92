#pragma once
// The battle's units: eight tank records, tank 0 always the player's.

constexpr int kMaxTanks = 8;
constexpr int kTankPoses = 5;       // tilt poses 0..4, one sprite sheet each
constexpr int kTankSoundCount = 5;  // 0 move, 1 move transformed, 2 blocked, 3 shot, 4 explosion
constexpr int kTankItemSlots = 4;
constexpr int kMaxBullets = 3;
constexpr int kTrailLength = 9;

struct Tank {
  int state;           // 0 placing or falling, 1 waiting, 2 ready, 3 charging, 4 shot in flight, 80 blocked, 99 dead
  int controller;      // 0 player, 1 computer
  int side;            // 0 the player's side, 1 the enemy side
  int aiState;
  int aiTarget;
  int aiSteps;
  int aiMoved;
  int aiPower;
  int aiAngle;
  int hitLanded;
  int gotDamage;
  int poseSheets[kTankPoses];
  int type;
  int special;
  int anim;
  int animCount;
  int frame;
  int x;
  int y;
  int drawDx;
  int drawDy;
  int facing;          // 1 left, -1 right
  int tilt;
  int shownTilt;
  int slope;
  int shownSlope;
  int minAngle;
  int maxAngle;
  int angle;
  int powered;
  int carried[kMaxBullets];
  int doubleShot;
  int tripleShot;
  int volleys;
  int itemShot;
  int teleportShot;
  int stun;
  int popupDamage;
  int popupAge;
  int items[kTankItemSlots];
  char damageText[8];
  int maxLife;
  int life;
  int shownLife;
  int moveMax;
  int moveLeft;
  int shownMove;
  int moveNormal;
  int moveSpecial;
  int maxPower;
  int power;
  double charge;
  int lastPower;
  int powerMark;
  int delay;
  int foeCount;
  int foes[4];
  int bulletSprite;
  double vx[kMaxBullets];
  double vy[kMaxBullets];
  int steps[kMaxBullets];
  int trailX[kMaxBullets][kTrailLength];
  int trailY[kMaxBullets][kTrailLength];
};

extern Tank Tanks[kMaxTanks];

// Per tank: its five sound slots.
extern int TankSounds[kMaxTanks][kTankSoundCount];
