// Recording fakes of the media layer's archive, image, sound, music and
// text calls, and the recording wrapper around the real fade's SetFade.
#include <cstdlib>
#include <cstring>

#include "game/battle/battle_state.h"
#include "media/fade.h"
#include "media/fonts.h"
#include "media/garc.h"
#include "media/image_slots.h"
#include "media/music.h"
#include "media/sound_slots.h"
#include "tools/advrun/fake_world.h"

using advrun::Record;
using advrun::RecordWithResult;
using advrun::World;

// LoadGArc below ignores the slot it is given, so this value has no effect on which script a scene
// gets.
int GameArchiveSlot = 0;

// Serves one member only, the script of the scene being played and only under its exact name;
// anything else, a script marked missing or a name listed as absent gives null. The call is not
// recorded. The block comes from calloc, so it is released with free.
void* LoadGArc(int, const char* name, int* size) {
  const advrun::Script* script = World.script;
  if (script == nullptr || !script->present || script->name != name || advrun::IsAbsent(name)) return nullptr;
  const std::size_t length = script->bytes.size();
  // The four extra zero bytes end the text for a reader that scans to a terminator, and they keep
  // the request above zero for an empty script. A script of 10 bytes gets a block of 14, while
  // *size still reports 10.
  char* copy = static_cast<char*>(std::calloc(length + 4, 1));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, script->bytes.data(), length);
  if (size != nullptr) *size = static_cast<int>(length);
  return copy;
}

namespace {

// The lowest free image slot for a load of path, or -1.
int TakeImageSlot(const char* path) {
  // Tested before the table is searched, so a load that is meant to fail takes no slot.
  if (advrun::IsAbsent(path)) return -1;
  for (int i = 0; i < advrun::kFakeImageSlots; ++i) {
    if (!World.images[i]) {
      World.images[i] = true;
      return i;
    }
  }
  return -1;
}

// The range test comes first, so the -1 of a failed load is never used as an index.
bool IsImage(int slot) { return slot >= 0 && slot < advrun::kFakeImageSlots && World.images[slot]; }

advrun::FakeSound* UsedSound(int slot) {
  if (slot < 0 || slot >= advrun::kFakeSoundSlots || !World.sounds[slot].used) return nullptr;
  return &World.sounds[slot];
}

}  // namespace

int LoadGImage(const char* path, int mode, int key, int w, int h) {
  // The slot is taken while the arguments are evaluated, before the recorder checks for an output,
  // so the table changes the same way in a silent run.
  return RecordWithResult(TakeImageSlot(path), "LoadGImage", path, mode, key, w, h);
}

int LoadGDivImage(const char* path, int count, int across, int down, int cell_w, int cell_h, int mode, int key) {
  return RecordWithResult(TakeImageSlot(path), "LoadGDivImage", path, count, across, down, cell_w, cell_h, mode, key);
}

int FreeGImage(int slot) {
  Record("FreeGImage", slot);
  // The table is emptied here because -1 stands for every image; any other slot that is not in
  // use, such as one freed twice, answers -1 below.
  if (slot == -1) {
    for (bool& used : World.images) used = false;
    return 0;
  }
  if (!IsImage(slot)) return -1;
  World.images[slot] = false;
  return 0;
}

int DrawGImage(int x, int y, int slot, int turn) {
  Record("DrawGImage", x, y, slot, turn);
  return IsImage(slot) ? 0 : -1;
}

int DrawGDivImage(int cell, int x, int y, int slot, int turn) {
  Record("DrawGDivImage", cell, x, y, slot, turn);
  return IsImage(slot) ? 0 : -1;
}

int SetGScreenSwitch(int flag) {
  // Read before the store, because the caller gets the old setting back and can restore it later.
  const int previous = World.screenSwitch;
  World.screenSwitch = flag;
  return RecordWithResult(previous, "SetGScreenSwitch", flag);
}

void DrawLargeText(int x, int y, const char* text) { Record("DrawLargeText", x, y, text); }

void PlayGMusic(const char* path, int mode) { Record("PlayGMusic", path, mode); }

void StopGMusic() { Record("StopGMusic"); }

int LoadGSound(const char* name) {
  int slot = -1;
  // An absent name ends the loop before its first pass, so it gives -1 just as a full table does.
  for (int i = 0; i < advrun::kFakeSoundSlots && !advrun::IsAbsent(name); ++i) {
    if (!World.sounds[i].used) {
      // Clears the playing and looped marks, so a new sound does not start with those of the
      // slot's last user.
      World.sounds[i] = advrun::FakeSound{};
      World.sounds[i].used = true;
      slot = i;
      break;
    }
  }
  return RecordWithResult(slot, "LoadGSound", name);
}

void PlayGSound(int slot, int mode) {
  Record("PlayGSound", slot, mode);
  // A slot without a loaded sound is still recorded, but nothing starts. Playing a sound again
  // counts its length anew from the current frame.
  if (advrun::FakeSound* sound = UsedSound(slot)) {
    sound->playing = true;
    sound->looped = mode == kGSoundLoop;
    sound->start = FrameCount;
  }
}

int CheckGSound(int slot) {
  const advrun::FakeSound* sound = UsedSound(slot);
  if (sound == nullptr || !sound->playing) return 0;
  // With voice 30, a sound played once at frame 10 answers 1 up to frame 39 and 0 from frame 40; a
  // looped one answers 1 until it is stopped or freed. The sum is made in long long because voice
  // may be as large as INT_MAX.
  return sound->looped || FrameCount < static_cast<long long>(sound->start) + World.options.voice ? 1 : 0;
}

// -1 means every slot, as in the media layer.
void StopGSound(int slot) {
  Record("StopGSound", slot);
  for (int i = 0; i < advrun::kFakeSoundSlots; ++i) {
    // Only the playing mark goes; the slot stays in use and can be played again, unlike after
    // FreeGSound.
    if (slot == -1 || slot == i) World.sounds[i].playing = false;
  }
}

void FreeGSound(int slot) {
  Record("FreeGSound", slot);
  for (int i = 0; i < advrun::kFakeSoundSlots; ++i) {
    if (slot == -1 || slot == i) World.sounds[i] = advrun::FakeSound{};
  }
}

// The real SetFade (media/fade.cpp) under the linker's --wrap: calls of
// SetFade reach the wrapper, which records them and passes them on.
extern "C" void __real__Z7SetFadeiii(int mode, int brightness, int step);
// The name is __wrap_ plus the mangled form of SetFade(int, int, int). If SetFade's parameters
// change, its mangled name changes too, and both declarations here and the linker option must
// follow.
extern "C" void __wrap__Z7SetFadeiii(int mode, int brightness, int step) {
  Record("SetFade", mode, brightness, step);
  __real__Z7SetFadeiii(mode, brightness, step);
}
