#pragma once
// Sound slots: WAV members of the game archive, played by slot number.

constexpr int kGSoundSlotCount = 128;

struct GSoundSlot {
  int used;
  int soundHandle;
  void* keptImage;
  int size;
};

// PlayGSound modes the game passes.
constexpr int kGSoundLoop = 1;
constexpr int kGSoundOnce = 2;

void InitGSound();
int LoadGSound(const char* name);
void PlayGSound(int slot, int mode);
int CheckGSound(int slot);
void StopGSound(int slot);
void FreeGSound(int slot);
