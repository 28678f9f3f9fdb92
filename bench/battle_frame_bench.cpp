// The CPU time of battle frames: a seeded stage-13 battle with seven tanks,
// played by the autopilot on the generated game data under the virtual
// clock (so the frames' pacing waits cost nothing), every frame drawn in
// full into the back buffer. Reports the median, the 99th percentile and
// the maximum of the frames' times.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "game/battle/autopilot.h"
#include "game/battle/battle_frame_observer.h"
#include "game/battle/battle_resources.h"
#include "game/battle/battle_scene.h"
#include "game/battle/battle_state.h"
#include "game/main/save_data.h"
#include "media/fonts.h"
#include "media/garc.h"
#include "media/image_slots.h"
#include "media/sound_slots.h"
#include "platform/library.h"
#include "platform/random.h"
#include "platform/test_seams.h"

namespace {

constexpr int kFrames = 3000;

// The CPU time the battle's (main) thread has used, in milliseconds: other
// programs on the machine and the audio thread do not count.
double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

double g_frame_start = 0;
std::vector<double> g_frame_ms;

// The first observer ends a frame's time, the last starts the next one's,
// so the autopilot's own planning between them is not counted.
void EndFrame() {
  g_frame_ms.push_back(ThreadCpuMs() - g_frame_start);
  if (FrameCount >= kFrames) platform::test::InjectWindowClose();
}

void StartFrame() { g_frame_start = ThreadCpuMs(); }

bool StartGame() {
  // Headless, as the other benchmarks: the frame's own work, not the host's
  // window system, is measured.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (chdir(KAME_GAME_DIR) != 0) return false;
  platform::test::UseVirtualClock(1000);
  platform::ChangeWindowMode(1);
  if (platform::StartLibrary() != 0) return false;
  ResetBattleHandles();
  InitGArc();
  InitGImage();
  InitGSound();
  GameArchiveSlot = OpenGArc("data.lib");
  CreateLargeFont();
  CreateSmallFont();
  LoadPanelImages();
  LoadBattleResources();
  return GameArchiveSlot >= 0;
}

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  const std::size_t at = std::min(values.size() - 1, static_cast<std::size_t>(fraction * values.size()));
  return values[at];
}

void BM_BattleFrame(benchmark::State& state) {
  if (!StartGame()) {
    state.SkipWithError("the game data cannot be opened");
    return;
  }
  AddBattleFrameObserver(EndFrame);
  StartAutopilot();
  AddBattleFrameObserver(StartFrame);
  for (auto _ : state) {
    ResetBattleState();
    platform::SeedRandom(13);
    CurrentCharacter = 3;  // with the allies of types 0, 1 and 2 and three enemies: seven tanks
    g_frame_ms.clear();
    g_frame_start = ThreadCpuMs();
    benchmark::DoNotOptimize(RunBattle(13));
  }
  RemoveBattleFrameObserver(StartFrame);
  StopAutopilot();
  RemoveBattleFrameObserver(EndFrame);
  if (g_frame_ms.size() > 1) g_frame_ms.erase(g_frame_ms.begin());  // the set-up before the first frame
  state.counters["frames"] = static_cast<double>(g_frame_ms.size());
  state.counters["median_ms"] = Percentile(g_frame_ms, 0.5);
  state.counters["p99_ms"] = Percentile(g_frame_ms, 0.99);
  state.counters["max_ms"] = Percentile(g_frame_ms, 1.0);
  platform::EndLibrary();
}

BENCHMARK(BM_BattleFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
