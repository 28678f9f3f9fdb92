// The current voice, the voice that waits for it, and the key poll that
// can cut the current one short.
#include <cstdlib>

#include "game/script/adv_state.h"
#include "media/sound_slots.h"
#include "platform/input_keyboard.h"
#include "platform/input_pad.h"
#include "platform/keys.h"

namespace {

// Above every bit of the pad word.
constexpr int kReturnBit = 1 << 30;

}  // namespace

int PollAdvKeys() {
  return platform::GetPadState() | (platform::CheckKeyHeld(platform::kKeyReturn) != 0 ? kReturnBit : 0);
}

void StartAdvVoice(const char* name, int mode) {
  Adv.voice = LoadGSound(name);
  if (Adv.voice != -1) PlayGSound(Adv.voice, mode);
}

void StopAdvVoice() {
  if (Adv.voice == -1) return;
  StopGSound(Adv.voice);
  FreeGSound(Adv.voice);
  Adv.voice = -1;
}

int PumpAdvVoice() {
  if (Adv.queuedVoice == nullptr) return 0;
  if (Adv.voice != -1) {
    if (CheckGSound(Adv.voice) != 0 && PollAdvKeys() == 0) return 1;
    StopAdvVoice();
  }
  StartAdvVoice(Adv.queuedVoice, Adv.queuedMode);
  std::free(Adv.queuedVoice);
  Adv.queuedVoice = nullptr;
  return 0;
}
