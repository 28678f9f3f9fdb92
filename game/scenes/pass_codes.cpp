#include "game/scenes/pass_codes.h"

#include <cstring>

#include "game/battle/battle_resources.h"
#include "game/main/pass_level_tier.h"
#include "media/sound_slots.h"

namespace {

void PlayAccepted() { PlayGSound(SoundTable[kSoundCharacterSelect], kGSoundOnce); }
void PlayRefused() { PlayGSound(SoundTable[kSoundRefused], kGSoundOnce); }

// The table entry whose code is text, or -1.
int FindPassCode(const char* text) {
  for (int i = 0; i < kPassCodeCount; ++i) {
    if (std::strcmp(PassCode[i].code, text) == 0) return i;
  }
  return -1;
}

// Raises the character's pass level by one below the top; the message for it.
int RaisePassLevel(int character) {
  int& level = PassLevel[character];
  if (level >= kMaxPassLevel) return kPassMessageLevelFull;
  ++level;
  return PassLevelTier(level) != PassLevelTier(level - 1) ? kPassMessageNewTier : kPassMessageLevelUp;
}

// Sets an unlock flag that is not set yet; false when it was set already.
bool Unlock(int& flag) {
  if (flag != 0) return false;
  flag = 1;
  return true;
}

}  // namespace

int CheckPassCode(const char* text, int character) {
  const int entry = FindPassCode(text);
  if (entry == -1) {
    PlayRefused();
    return kPassMessageUnknown;
  }
  if (UsedPassCodes[entry] == 1) {
    PlayRefused();
    return kPassMessageUsed;
  }
  PlayAccepted();
  UsedPassCodes[entry] = 1;
  int message = RaisePassLevel(character);
  switch (PassCode[entry].type) {
    case kPassCodeFourthCharacter:
      if (Unlock(FourthCharacterUnlocked)) message = kPassMessageFourthCharacter;
      break;
    case kPassCodeBigItem4:
      if (Unlock(BigItemUnlocked[0])) message = kPassMessageBigItem4;
      break;
    case kPassCodeBigItem5:
      if (Unlock(BigItemUnlocked[1])) message = kPassMessageBigItem5;
      break;
    default:
      break;
  }
  if (message == kPassMessageLevelFull) PlayRefused();
  WriteSaveData();
  return message;
}
