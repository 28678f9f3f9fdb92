// One explosion's crater and damage: the largest crater stamp and damage
// map of the generated data cut into and scanned over stage 12's 1600 x 900
// terrain (with its whitened copy and the radar), seven tanks within reach.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "game/battle/battle_resources.h"
#include "game/battle/battle_state.h"
#include "game/battle/explosions.h"
#include "game/battle/stage_map.h"
#include "media/garc.h"
#include "media/image_slots.h"
#include "media/sound_slots.h"
#include "platform/library.h"

namespace {

constexpr int kStage = 12;  // the first stage with the whitened terrain copy
constexpr int kImpactX = 800;

// The slot of the largest picture of "pattern" numbered 1..count.
int LoadLargest(const char* pattern, int count) {
  int best = -1;
  int best_area = 0;
  for (int n = 1; n <= count; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    const int slot = LoadGImage(name, 1, -1, 0, 0);
    int w = 0;
    int h = 0;
    if (GetGImageSize(slot, &w, &h) == 0 && w * h > best_area) {
      best = slot;
      best_area = w * h;
    }
  }
  return best;
}

struct Blast {
  int stamp = -1;
  int damageMap = -1;
  int y = 0;
};

bool SetUp(Blast* blast) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::ChangeWindowMode(1);
  if (platform::StartLibrary() != 0 || chdir(KAME_GAME_DIR) != 0) return false;
  ResetBattleState();
  ResetBattleHandles();
  InitGArc();
  InitGImage();
  InitGSound();
  GameArchiveSlot = OpenGArc("data.lib");
  RadarImage = LoadGImage("battle_bg/map_radar.bmp", 1, -1, 0, 0);
  blast->stamp = LoadLargest("chakudan/stp%02d.bmp", kStampCount);
  blast->damageMap = LoadLargest("chakudan/dm%02d.bmp", kDamageMapCount);
  if (LoadBattleMap(kStage) != 0 || FogTerrainImage == -1 || blast->stamp == -1 || blast->damageMap == -1) {
    return false;
  }
  // The impact on the ground's surface below the map's middle.
  while (blast->y < MapHeight && IsSolid(kImpactX, blast->y, 1) == 0) ++blast->y;
  TankCount = 7;
  for (int i = 0; i < TankCount; ++i) {
    Tank& t = Tanks[i];
    t.state = 2;
    t.type = i % 4;
    t.side = i == 0 ? 0 : 1;
    t.x = kImpactX + (i - 3) * 12;
    t.y = blast->y;
    t.aiTarget = -1;
  }
  return true;
}

void BM_CraterAndDamage(benchmark::State& state) {
  static Blast blast;
  static const bool ready = SetUp(&blast);
  if (!ready) {
    state.SkipWithError("the generated stage, stamps or damage maps did not load");
    return;
  }
  for (auto _ : state) {
    CutCrater(blast.stamp, kImpactX, blast.y);
    ApplyBlastDamage(blast.damageMap, kImpactX, blast.y, 0);
    for (int i = 0; i < TankCount; ++i) Tanks[i].life = 1000000;
  }
  int w = 0;
  int h = 0;
  GetGImageSize(blast.stamp, &w, &h);
  state.counters["stamp_px"] = w * h;
  GetGImageSize(blast.damageMap, &w, &h);
  state.counters["damage_map_px"] = w * h;
  state.counters["tanks_reached"] = 0;
  for (int i = 0; i < TankCount; ++i) state.counters["tanks_reached"] += Tanks[i].popupDamage > 0 ? 1 : 0;
}

BENCHMARK(BM_CraterAndDamage)->Unit(benchmark::kMicrosecond);


}  // namespace

BENCHMARK_MAIN();
