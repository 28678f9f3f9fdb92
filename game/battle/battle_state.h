#pragma once
// Every global the battle keeps besides the tank records (game/battle/tank.h):
// who takes part and whose turn it is, the stage map and camera, the wind
// and weather, the shot and its explosions, the stage event, and the state
// of the battle scene and its panel. Each starts at its program-start value;
// ResetBattleState puts them all back there.
#include "game/battle/tank.h"

constexpr int kSideTankCount = 4;  // tanks per side at most
constexpr int kStartSlotCount = 4;

// Who takes part and whose turn it is.
extern int TankCount;                       // records in use, at most 7
extern int CurrentTank;                     // the tank whose turn it is
extern int PlayerSideTanks[kSideTankCount];
extern int PlayerSideCount;
extern int EnemySideTanks[kSideTankCount];
extern int EnemySideCount;
extern int StartOrder[kStartSlotCount];     // a random order of the start slots 0..3
extern int TankStage;                       // stage given to the last LoadTank
extern int StartSlotCursor;                 // tank loaded last; the computer's teleport trials advance it
extern int TurnSeconds;                     // whole seconds of the turn clock last shown
extern int TurnTankType;                    // type of the tank whose turn it is; -1 from a battle's set-up to its first turn
extern int CameraArrived;                   // 1 once the camera has reached the current tank

// The stage map. Image slots hold -1 when empty.
extern int TerrainImage;
extern int BackgroundImage;
extern int WeatherImage;
extern int FogTerrainImage;     // whitened copies, made in stages 12..14 only
extern int FogBackgroundImage;
extern int FogWeatherImage;
extern int MapWidth;
extern int MapHeight;
extern int BackgroundWidth;
extern int BackgroundHeight;
extern int CameraX;             // map point at the top-left of the 640 x 400 battle view
extern int CameraY;
extern int ParallaxX;           // the background's offset that belongs to the camera
extern int ParallaxY;

// Wind and weather.
extern int Wind;                // positive blows toward larger x
extern int WindTarget;
extern int WindTimer;           // frames until the next wind step
extern int WeatherSpawnTimer;   // frames until the next particle

constexpr int kWeatherParticleCount = 64;
constexpr int kWeatherSpawnSlots = 32;  // new particles take only these

struct WeatherParticle {
  int active;
  int x, y;        // map point; the 96 x 96 cell is drawn centred on it
  int frameDelay;  // frames until the next animation cell, restarting at 4
  int windCarry;   // wind gathered toward the next one-pixel drift
  int frame;       // cell 0..9 of the weather sheet
};

extern WeatherParticle WeatherParticles[kWeatherParticleCount];
// The slot of the run's first particle, -1 before; kept for the whole run.
extern int FirstWeatherSlot;

// The shot.
extern int ShotCount;             // bullets tank 0 fired in this battle
extern int CarriedX[kMaxBullets];  // where a bullet held by the tornado is drawn
extern int CarriedY[kMaxBullets];

// Explosions: bullet j of a shot arms slot j. Each slot keeps what it was
// armed with (shooter, crater stamp and damage map), so that its crater,
// damage and hit count belong to the shot that caused it even when the turn
// has passed meanwhile.
struct ExplosionSlot {
  int frame;      // -1 idle, else 0..24, also the effect sheet's cell drawn
  int x, y;       // map point of the impact
  int effect;     // image slot of the effect sheet
  int shooter;    // tank whose bullet armed it
  int stamp;      // image slot of the crater stamp
  int damageMap;  // image slot of the damage map
};

extern ExplosionSlot Explosion[kMaxBullets];
extern int CurrentStamp;       // chosen at the last hit
extern int CurrentDamageMap;
extern int HitCount;           // explosions of tank 0's bullets that reached a tank, this battle
extern int BombEffectCycle;    // position 0..2 within an effect group; kept for the run

// The stage event: fire wall, tornado or fog.
constexpr int kStageEventNone = 0;
constexpr int kStageEventFireWall = 1;
constexpr int kStageEventTornado = 2;
constexpr int kStageEventFog = 3;

struct StageEventRecord {
  int kind;
  int column;       // map x of the event's column, -1 while no event runs
  int timer;        // frames of computer turns until the next event, or left of this one; 0: no events
  int creepTimer;   // frames the column rests before it creeps again
  int creepTarget;  // map x the column creeps toward
};

extern StageEventRecord StageEvent;

// True while fog covers the battle field.
inline bool FogActive() { return StageEvent.column != -1 && StageEvent.kind == kStageEventFog; }

// The battle scene.
extern int TurnLimit;          // shots the player may still fire: 99 no limit, 0 none left, -1 lost
extern int BattleResult;       // of the battle that runs: 0 undecided, 1 won, -1 lost or given up
extern int RadarShown;         // kept from battle to battle
// The game's one frame counter: the battle and the story scenes each
// reset it when they start and raise it by one per frame.
extern int FrameCount;
extern int MovieInputGuard;    // frames the player's pad word stays cleared after a movie
extern int IdleFrames;         // frames without the player's input

struct IdleAnimationRecord {
  int list;  // -1 none, 99 about to choose, else 0, 1 or 2
  int step;
};

extern IdleAnimationRecord IdleAnimation;

struct EffectRecord {
  int x, y;   // map point; (-1, -1) while idle
  int frame;
};

extern EffectRecord TransformEffect;
extern EffectRecord ItemEffect;

struct TurnMarkerRecord {
  int cell;   // 0..4
  int count;  // frames toward the next cell
};

extern TurnMarkerRecord TurnMarker;

struct ScrollCursorRecord {
  int cell;    // 0 the arrow, 1..8 the scroll directions
  int dx, dy;  // drawing offset from the mouse position
};

extern ScrollCursorRecord ScrollCursor;

// The battle panel.
constexpr int kFunctionKeyGuards = 7;  // F3 to F9
extern int ItemUsedThisTurn;
extern int FKeyGuard[kFunctionKeyGuards];  // kept between battles; they only run down

struct ModeButtonRecord {
  int normalSlot;       // button slots of the mode buttons 3 and 4
  int transformedSlot;
  int normalCell;       // their base cells of the panel-light sheet
  int transformedCell;
};

extern ModeButtonRecord ModeButtons;
extern const char* QueuedMovie;   // played at the end of the frame, null for none
extern int TransformMovieShown;   // 1 once this battle's transformation movie was queued

// Puts every global above, and every tank record but its image and sound
// handles, back to its program-start value. Handles stay with the battle
// resources, which free them.
void ResetBattleState();
