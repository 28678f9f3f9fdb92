#include "game/battle/stage_events.h"

#include "game/battle/battle_resources.h"
#include "game/battle/battle_state.h"
#include "game/battle/stage_map.h"
#include "media/image_slots.h"
#include "media/sound_slots.h"
#include "platform/random.h"

namespace {

constexpr int kFirstKindDrawnStage = 13;  // from this stage on each event draws its kind anew
constexpr int kColumnCells = 16;
constexpr int kColumnTileWidth = 88;
constexpr int kColumnTileHeight = 72;

// The sound table entry each kind loops while it runs, -1 for none.
constexpr int EventSounds[4] = {-1, kSoundFireWall, kSoundTornado, -1};

// The slot of the kind's sound, -1 when it has none or did not load.
int EventSoundSlot(int kind) {
  if (kind < 0 || kind > kStageEventFog || EventSounds[kind] == -1) return -1;
  return SoundTable[EventSounds[kind]];
}

void DrawRestAndTarget() {
  StageEvent.creepTimer = platform::RandomInt(60) + 15;
  StageEvent.creepTarget = StageEvent.column + platform::RandomInt(40) - 20;
}

void StartEvent(int stage) {
  if (stage >= kFirstKindDrawnStage) StageEvent.kind = platform::RandomInt(3) % 3 + 1;
  PlaceStageEventColumn();
  StageEvent.timer = platform::RandomInt(900) + 1800;
  const int sound = EventSoundSlot(StageEvent.kind);
  if (sound != -1) PlayGSound(sound, kGSoundLoop);
}

void EndEvent() {
  StageEvent.column = -1;
  StageEvent.timer = platform::RandomInt(300) + 150;
  // A sound that did not load is -1, which would stop every sound.
  const int sound = EventSoundSlot(StageEvent.kind);
  if (sound != -1) StopGSound(sound);
}

// The column rests until its rest time is out, then creeps one pixel a
// frame to its target, where it draws a new rest time and target.
void CreepColumn() {
  StageEvent.creepTimer -= 1;
  if (StageEvent.creepTimer > 0) return;
  if (StageEvent.column < StageEvent.creepTarget) {
    StageEvent.column += 1;
  } else if (StageEvent.column > StageEvent.creepTarget) {
    StageEvent.column -= 1;
  }
  if (StageEvent.column == StageEvent.creepTarget) DrawRestAndTarget();
}

// Tiles of the column from the map's bottom row upward past the top of the
// view, each taking the next cell of the sheet.
void DrawColumn() {
  int sheet;
  if (StageEvent.kind == kStageEventFireWall) {
    sheet = BattleImages.fireWall;
  } else if (StageEvent.kind == kStageEventTornado) {
    sheet = BattleImages.tornado;
  } else {
    return;
  }
  int cell = kColumnCells - 1 - FrameCount % kColumnCells;
  const int x = StageEvent.column - CameraX - kColumnTileWidth / 2;
  for (int y = MapHeight - kColumnTileHeight; y > -kColumnTileHeight; y -= kColumnTileHeight) {
    DrawGDivImage(cell, x, y, sheet, 0);
    cell = (cell + 1) % kColumnCells;
  }
}

}  // namespace

void PlaceStageEventColumn() {
  StageEvent.column = GetTanksCenterX();
  DrawRestAndTarget();
}

void UpdateStageEvent(int stage) {
  if (StageEvent.timer == 0) return;
  const bool computer_turn = CurrentTank != 0;
  if (StageEvent.column == -1) {
    if (!computer_turn) return;
    StageEvent.timer -= 1;
    if (StageEvent.timer == 0) StartEvent(stage);
    return;
  }
  if (computer_turn) {
    StageEvent.timer -= 1;
    if (StageEvent.timer == 0) {
      EndEvent();
      return;
    }
    CreepColumn();
  }
  DrawColumn();
}
