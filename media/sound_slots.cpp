/*
 * Keeps sounds in a fixed table whose index is the number callers hold. Loading takes the lowest
 * free slot, reads the member from the archive and makes a platform sound of it; playing, checking
 * and stopping look the slot up and pass its handle on. A number that is out of range or belongs
 * to a free slot is ignored.
 */
#include "media/sound_slots.h"

#include <cstddef>
#include <cstdlib>
#include <string>

#include "media/garc.h"
#include "media/game_links.h"
#include "platform/log.h"
#include "platform/sound.h"
#include "platform/test_trace.h"

namespace {

GSoundSlot g_slots[kGSoundSlotCount];
// The member each slot was loaded from, for the test trace.
std::string g_members[kGSoundSlotCount];

GSoundSlot* UsedSlot(int slot) {
  if (slot < 0 || slot >= kGSoundSlotCount || g_slots[slot].used == 0) return nullptr;
  return &g_slots[slot];
}

// The slot owns both the platform sound and the archive image, so both go here; afterwards used is
// 0 and UsedSlot turns the number away.
void FreeOne(GSoundSlot& slot) {
  platform::StopSound(slot.soundHandle);
  platform::DeleteSound(slot.soundHandle);
  std::free(slot.keptImage);
  slot = GSoundSlot{0, -1, nullptr, 0};
}

}  // namespace

void InitGSound() {
  for (GSoundSlot& slot : g_slots) slot.used = 0;
}

int LoadGSound(const char* name) {
  int index = 0;
  while (index < kGSoundSlotCount && g_slots[index].used != 0) ++index;
  if (index == kGSoundSlotCount) return -1;
  int size = 0;
  void* image = LoadGArc(GameArchiveSlot, name, &size);
  if (image == nullptr) {
    platform::LogPrintf("LoadGSound: can't load '%s'", name != nullptr ? name : "");
    return -1;
  }
  const int handle = platform::CreateSoundFromWav(image, static_cast<std::size_t>(static_cast<unsigned>(size)));
  if (handle == -1) {
    // The slot is filled only once both steps have succeeded, so after a failure here it is still
    // free and just the image has to go.
    std::free(image);
    return -1;
  }
  g_slots[index] = GSoundSlot{1, handle, image, size};
  g_members[index] = name;
  return index;
}

void PlayGSound(int slot, int mode) {
  if (GameOptions.soundOff == 1) return;
  const GSoundSlot* used = UsedSlot(slot);
  if (used == nullptr) return;
  platform::test::Trace("sound %s", g_members[slot].c_str());
  platform::PlaySound(used->soundHandle,
                      mode == kGSoundOnce ? platform::SoundPlayback::kOnce : platform::SoundPlayback::kLoop);
}

int CheckGSound(int slot) {
  const GSoundSlot* used = UsedSlot(slot);
  return used != nullptr && platform::SoundPlaying(used->soundHandle) == 1 ? 1 : 0;
}

void StopGSound(int slot) {
  // -1 is also LoadGSound's failure result; passed on to here or to FreeGSound it means every
  // slot.
  if (slot == -1) {
    for (int i = 0; i < kGSoundSlotCount; ++i) StopGSound(i);
    return;
  }
  const GSoundSlot* used = UsedSlot(slot);
  if (used != nullptr) platform::StopSound(used->soundHandle);
}

void FreeGSound(int slot) {
  if (slot == -1) {
    for (int i = 0; i < kGSoundSlotCount; ++i) FreeGSound(i);
    return;
  }
  GSoundSlot* used = UsedSlot(slot);
  if (used != nullptr) FreeOne(*used);
}
