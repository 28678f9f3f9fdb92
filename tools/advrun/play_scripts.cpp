/*
 * Plays the scripts one after another through the engine and holds the world that the fakes share,
 * along with the functions that write their call lines. The world and the engine are reset once
 * per PlayScripts call. Between scenes only the served script, the cap mark and FrameCount are set
 * anew, so slots, movies and engine state left by one scene are there for the next. The Record
 * functions here write to World.out unchecked; the templates that call them test it for null
 * first.
 */
#include <algorithm>

#include "game/battle/battle_state.h"
#include "game/script/adv_scene.h"
#include "game/script/adv_state.h"
#include "media/fade.h"
#include "platform/sjis_text.h"
#include "tools/advrun/advrun.h"
#include "tools/advrun/fake_world.h"

namespace advrun {

FakeWorld World;

bool IsAbsent(const char* name) {
  return std::find(World.options.absent.begin(), World.options.absent.end(), name) != World.options.absent.end();
}

void RecordStart(const char* function) { std::fprintf(World.out, "%d %s", FrameCount, function); }

void RecordValue(int value) { std::fprintf(World.out, " %d", value); }

void RecordValue(const char* text) {
  std::fprintf(World.out, " %s", platform::SjisToUtf8(text != nullptr ? text : "").c_str());
}

void RecordResult(int result) { std::fprintf(World.out, " -> %d", result); }

void RecordEnd() { std::fputc('\n', World.out); }

namespace {

// The engine's records and the fade as a fresh program has them.
void ResetEngine() {
  Adv = AdvState{};
  for (AdvWindow& window : AdvWindows) window = AdvWindow{};
  for (AdvChip& chip : AdvChips) chip = AdvChip{};
  FadeState = FadeStateRecord{0, 0, 0};
  FrameCount = 0;
}

int Count(const bool* used, int n) { return static_cast<int>(std::count(used, used + n, true)); }

int HeldSounds() {
  return static_cast<int>(
      std::count_if(World.sounds, World.sounds + kFakeSoundSlots, [](const FakeSound& s) { return s.used; }));
}

}  // namespace

int PlayScripts(const Options& options, const std::vector<Script>& scripts, std::FILE* out) {
  World = FakeWorld{};
  // Options and output are stored after the world is replaced, which would otherwise wipe them.
  World.options = options;
  World.out = out;
  ResetEngine();
  ResetAdvLayers();
  int status = 0;
  for (std::size_t i = 0; i < scripts.size(); ++i) {
    World.script = &scripts[i];
    World.capReached = false;
    FrameCount = 0;
    const int result = RunAdvScene(scripts[i].name.c_str());
    // One capped scene sets the status for the whole run, and the scripts after it are still
    // played.
    if (World.capReached) status = 3;
    if (out != nullptr) {
      // Counts what is held when the scene ends, including anything earlier scenes left behind.
      std::fprintf(out, "scene %zu result %d frames %d images %d sounds %d movies %zu switch %d\n", i + 1, result,
                   FrameCount, Count(World.images, kFakeImageSlots), HeldSounds(), World.movies.size(),
                   World.screenSwitch);
    }
  }
  World.script = nullptr;
  return status;
}

}  // namespace advrun
