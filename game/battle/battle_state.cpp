/*
 * Gives the battle's globals their storage and rewinds them in one call. Each starting value
 * stands twice, in its definition and in ResetBattleState, so a new or changed global has to be
 * edited in both places. The reset only overwrites values and releases no image or other resource.
 */
#include "game/battle/battle_state.h"

#include <cstring>

int TankCount = 0;
int CurrentTank = 0;
int PlayerSideTanks[kSideTankCount] = {};
int PlayerSideCount = 0;
int EnemySideTanks[kSideTankCount] = {};
int EnemySideCount = 0;
int StartOrder[kStartSlotCount] = {};
int TankStage = 0;
int StartSlotCursor = 0;
int TurnSeconds = 0;
int TurnTankType = 0;
int CameraArrived = 0;

int TerrainImage = -1;
int BackgroundImage = -1;
int WeatherImage = -1;
int FogTerrainImage = -1;
int FogBackgroundImage = -1;
int FogWeatherImage = -1;
int MapWidth = 0;
int MapHeight = 0;
int BackgroundWidth = 0;
int BackgroundHeight = 0;
int CameraX = 0;
int CameraY = 0;
int ParallaxX = 0;
int ParallaxY = 0;

int Wind = 0;
int WindTarget = 0;
int WindTimer = 0;
int WeatherSpawnTimer = 0;
WeatherParticle WeatherParticles[kWeatherParticleCount] = {};
int FirstWeatherSlot = -1;

int ShotCount = 0;
int CarriedX[kMaxBullets] = {};
int CarriedY[kMaxBullets] = {};

// The entries are written out because an empty initializer would leave frame at 0, which counts as
// a running explosion; FollowCamera, for one, would turn to it. The list has to grow with
// kMaxBullets, since slots without an entry become all zero.
ExplosionSlot Explosion[kMaxBullets] = {{-1, 0, 0, -1, 0, -1, -1}, {-1, 0, 0, -1, 0, -1, -1}, {-1, 0, 0, -1, 0, -1, -1}};
int CurrentStamp = -1;
int CurrentDamageMap = -1;
int HitCount = 0;
int BombEffectCycle = 0;

StageEventRecord StageEvent = {kStageEventNone, -1, 0, 0, 0};

int TurnLimit = 99;
int BattleResult = 0;
int RadarShown = 0;
int FrameCount = 0;
int MovieInputGuard = 0;
int IdleFrames = 0;
IdleAnimationRecord IdleAnimation = {-1, 0};
EffectRecord TransformEffect = {-1, -1, 0};
EffectRecord ItemEffect = {-1, -1, 0};
TurnMarkerRecord TurnMarker = {0, 0};
ScrollCursorRecord ScrollCursor = {0, 0, 0};

int ItemUsedThisTurn = 0;
int FKeyGuard[kFunctionKeyGuards] = {};
ModeButtonRecord ModeButtons = {-1, -1, 0, 0};
const char* QueuedMovie = nullptr;
int TransformMovieShown = 0;

void ResetBattleState() {
  for (Tank& tank : Tanks) {
    int sheets[kTankPoses];
    // The pose sheet handles are set aside because the assignment below overwrites the whole
    // record. Both copies take their size from the local array, so poseSheets has to stay an array
    // of kTankPoses ints.
    std::memcpy(sheets, tank.poseSheets, sizeof sheets);
    tank = Tank{};
    std::memcpy(tank.poseSheets, sheets, sizeof sheets);
  }

  TankCount = 0;
  CurrentTank = 0;
  for (int& t : PlayerSideTanks) t = 0;
  PlayerSideCount = 0;
  for (int& t : EnemySideTanks) t = 0;
  EnemySideCount = 0;
  for (int& s : StartOrder) s = 0;
  TankStage = 0;
  StartSlotCursor = 0;
  TurnSeconds = 0;
  TurnTankType = 0;
  CameraArrived = 0;

  // This only forgets the slot numbers. An image still loaded at this point can no longer be
  // reached through these globals.
  TerrainImage = BackgroundImage = WeatherImage = -1;
  FogTerrainImage = FogBackgroundImage = FogWeatherImage = -1;
  MapWidth = MapHeight = BackgroundWidth = BackgroundHeight = 0;
  CameraX = CameraY = ParallaxX = ParallaxY = 0;

  Wind = WindTarget = WindTimer = WeatherSpawnTimer = 0;
  for (WeatherParticle& particle : WeatherParticles) particle = WeatherParticle{};
  FirstWeatherSlot = -1;

  ShotCount = 0;
  for (int j = 0; j < kMaxBullets; ++j) {
    CarriedX[j] = CarriedY[j] = 0;
    // Shooter goes back to 0, which is also a valid tank index, so only frame tells whether a slot
    // is idle.
    Explosion[j] = ExplosionSlot{-1, 0, 0, -1, 0, -1, -1};
  }
  CurrentStamp = CurrentDamageMap = -1;
  HitCount = 0;
  BombEffectCycle = 0;

  StageEvent = StageEventRecord{kStageEventNone, -1, 0, 0, 0};

  TurnLimit = 99;
  BattleResult = 0;
  RadarShown = 0;
  FrameCount = 0;
  MovieInputGuard = 0;
  IdleFrames = 0;
  IdleAnimation = IdleAnimationRecord{-1, 0};
  TransformEffect = ItemEffect = EffectRecord{-1, -1, 0};
  TurnMarker = TurnMarkerRecord{0, 0};
  ScrollCursor = ScrollCursorRecord{0, 0, 0};

  ItemUsedThisTurn = 0;
  for (int& guard : FKeyGuard) guard = 0;
  ModeButtons = ModeButtonRecord{-1, -1, 0, 0};
  QueuedMovie = nullptr;
  TransformMovieShown = 0;
}
