#pragma once
// What the game remembers between runs: the last finished stage, the best
// clear of every stage, the options, the unlocks and pass levels won with
// pass codes, the garage contents and the two title-art flags. The records
// are plain globals that live for the whole run; the game reads and changes
// them directly and stores them together in "save.dat".
#include "media/game_links.h"

constexpr int kStageCount = 15;
constexpr int kCharacterTypeCount = 4;
constexpr int kRankCount = 5;
constexpr int kBigItemUnlockCount = 2;
constexpr int kPassCodeCount = 128;
constexpr int kGarageSlotCount = 4;
constexpr int kMaxPassLevel = 32;
// Item kinds run 0..kLastItemKind; kNoItem marks an empty slot.
constexpr int kNoItem = -1;
constexpr int kLastItemKind = 5;

constexpr const char* kSaveFileName = "save.dat";
constexpr int kSaveDataSize = 384;

struct LastPlayRecord {
  int time;   // play time of that battle in ms; 0: no stage finished yet
  int type;   // character type 0..3 that finished it
  int stage;  // stage index 0..14
};

struct StageClearRecord {
  int time;  // play time in ms; 0: the stage was never cleared
  int type;  // character type 0..3 of the recorded clear
  int rank;  // clear rank 0..4, 0 the best
};

extern LastPlayRecord LastPlay;
extern StageClearRecord StageRecord[kStageCount];
// GameOptions (sound off, special-shot movie off, full screen) is declared
// with the media layer, which reads it.
extern int AllCleared;               // stage 15 cleared once: second title art
extern int FourthCharacterUnlocked;  // character type 3 may be chosen anywhere
extern int OtherProductFound;        // the other product is installed: third title art
extern int BigItemUnlocked[kBigItemUnlockCount];  // garage big items 4 and 5
extern int PassLevel[kCharacterTypeCount];        // 0..kMaxPassLevel per character
extern unsigned char UsedPassCodes[kPassCodeCount];  // 1 once that code was accepted
extern int GarageSlots[kGarageSlotCount];         // item kind per slot, kNoItem when empty
// The character type chosen on the last character select (not saved).
extern int CurrentCharacter;

// Sets every saved record from "save.dat" in the current directory. Records
// the file does not reach (it is missing, short, or no regular file, which
// is logged) get their start values:
// zero, and kNoItem in the garage. A value outside its range, which only a
// damaged file holds, gets its start value as well; a pass level is clamped
// instead. Both are logged.
void ReadSaveData();

// Stores every saved record in "save.dat". The new file is written beside the
// old one and then put in its place, so a failed write (logged) leaves the
// old file as it was.
void WriteSaveData();
