// One planning frame of the computer player (RunComputerTurn in its plan
// state, the trial-shot searches included) on the generated stages.
//   Typical: DBLUE plans one order-1 search toward a target across open
//   ground on stage 0.
//   BlackNoHit: BLACK beside an overhang of stage 14, too near a target
//   standing on top of it, without movement and with two teleport items; no
//   trial hits anything directly, so it runs three order-3 searches toward
//   start slots and one order-1 search toward the target: 5025 trials.
//   SteepSlopeTornado: BLACK on stage 14's steepest slope, facing uphill,
//   beside a standing tornado column under a light wind, again with its
//   teleport items: its near-vertical trials swirl round the column again
//   and again before they come down.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "game/battle/battle_resources.h"
#include "game/battle/battle_state.h"
#include "game/battle/computer_player.h"
#include "game/battle/movement.h"
#include "game/battle/stage_map.h"
#include "game/battle/tank_types.h"
#include "media/garc.h"
#include "media/image_slots.h"
#include "media/sound_slots.h"
#include "platform/library.h"

namespace {

constexpr int kLeft = 1;
constexpr int kRight = -1;

// Where a tank at x stands: above the first standing-rule ground at or
// below row from.
int StandingY(int x, int from = 0) {
  for (int y = from; y < MapHeight; ++y) {
    if (IsSolid(x, y, 0)) return y - 1;
  }
  return MapHeight - 1;
}

// Loads the stage's map and tank 0 (the player's DBLUE) and tank 1 (the
// computer's tank of type) for it, without their pictures and sounds.
void SetUpStage(int stage, int type) {
  FreeMapImages();
  ResetBattleState();
  if (LoadBattleMap(stage) != 0) std::abort();
  for (int i = 0; i < kStartSlotCount; ++i) StartOrder[i] = i;
  LoadTank(0, 0, 0, 0, stage);
  LoadTank(1, type, 1, 1, stage);
  FreeTankSprites();
  FreeTankSounds();
  TankCount = 2;
  PlayerSideTanks[0] = 0;
  PlayerSideCount = 1;
  EnemySideTanks[0] = 1;
  EnemySideCount = 1;
  Tanks[1].foeCount = 1;
  Tanks[1].foes[0] = 0;
  CurrentTank = 1;
  Wind = 0;
}

void Place(int tank, int x, int y, int facing) {
  Tank& t = Tanks[tank];
  t.x = x;
  t.y = y;
  t.facing = facing;
  t.state = 2;
  t.tilt = t.shownTilt = ProbeSlope(tank);
  t.shownSlope = t.slope;
}

// BLACK near its target, moved already, with two teleport items; the
// teleport trials take start slots first, first + 1 and first + 2.
void ArmBlack(int first_slot) {
  Tank& t = Tanks[1];
  t.aiMoved = 1;
  t.items[0] = 2;
  t.items[1] = 2;
  t.items[2] = t.items[3] = -1;
  StartSlotCursor = first_slot - 1;
}

// Runs the plan frame from the same tank records and globals every time.
void RunPlan(benchmark::State& state) {
  const Tank saved[2] = {Tanks[0], Tanks[1]};
  const int cursor = StartSlotCursor;
  for (auto _ : state) {
    state.PauseTiming();
    Tanks[0] = saved[0];
    Tanks[1] = saved[1];
    StartSlotCursor = cursor;
    state.ResumeTiming();
    benchmark::DoNotOptimize(RunComputerTurn(1));
  }
  state.counters["state"] = Tanks[1].aiState;
  state.counters["teleport"] = Tanks[1].teleportShot;
}

void Typical(benchmark::State& state) {
  SetUpStage(0, 0);
  Place(0, 600, StandingY(600), kRight);
  Place(1, 1200, StandingY(1200), kLeft);
  Tanks[1].aiMoved = 1;
  RunPlan(state);
}

void BlackNoHit(benchmark::State& state) {
  SetUpStage(14, 3);
  Place(1, 1350, StandingY(1350), kRight);  // beside an overhang
  Place(0, 1400, StandingY(1400), kLeft);   // on top of it
  ArmBlack(0);  // slots 0, 1 and 2: none hit directly
  RunPlan(state);
}

void SteepSlopeTornado(benchmark::State& state) {
  SetUpStage(14, 3);
  Place(1, 400, StandingY(400), kLeft);  // slope -11: shots leave up to 99.5 degrees
  Place(0, 480, StandingY(480), kRight);
  ArmBlack(1);  // slots 1, 2 and 3: none hit directly
  StageEvent = {kStageEventTornado, 400, 1000, 50, 400};
  Wind = 3;  // just beats the drag: a vertical bullet keeps its x
  RunPlan(state);
}

BENCHMARK(Typical)->Unit(benchmark::kMillisecond);
BENCHMARK(BlackNoHit)->Unit(benchmark::kMillisecond);
BENCHMARK(SteepSlopeTornado)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::ChangeWindowMode(1);
  if (platform::StartLibrary() != 0 || chdir(KAME_GAME_DIR) != 0) {
    std::fprintf(stderr, "computer_plan_bench: no library or no game directory\n");
    return 1;
  }
  ResetBattleHandles();
  InitGArc();
  InitGImage();
  InitGSound();
  GameArchiveSlot = OpenGArc("data.lib");
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  FreeGImage(-1);
  CloseGArc(-1);
  platform::EndLibrary();
  return 0;
}
