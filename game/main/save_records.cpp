/*
 * Defines the records that the game and the save code share; they start at zero except the garage
 * slots, where 0 would be an item.
 */
#include "game/main/save_data.h"

LastPlayRecord LastPlay{};
StageClearRecord StageRecord[kStageCount]{};
GameOptionsRecord GameOptions{};
int AllCleared = 0;
int FourthCharacterUnlocked = 0;
int OtherProductFound = 0;
int BigItemUnlocked[kBigItemUnlockCount]{};
int PassLevel[kCharacterTypeCount]{};
unsigned char UsedPassCodes[kPassCodeCount]{};
int GarageSlots[kGarageSlotCount] = {kNoItem, kNoItem, kNoItem, kNoItem};
int CurrentCharacter = 0;
