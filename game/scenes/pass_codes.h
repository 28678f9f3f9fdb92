#pragma once
// The bonus codes of the character select: the fixed table of 128 codes and
// the check of an entered text against it, which spends a code and grants
// what it brings.
#include "game/main/save_data.h"

// What a code brings besides a pass level for the selected character.
constexpr int kPassCodeLevel = 1;            // the level only
constexpr int kPassCodeFourthCharacter = 2;  // character type 3
constexpr int kPassCodeBigItem4 = 3;         // garage big item 4
constexpr int kPassCodeBigItem5 = 4;         // garage big item 5

struct PassCodeRecord {
  const char* code;  // two capital letters and six digits
  int type;          // kPassCodeLevel .. kPassCodeBigItem5
};

// Entry i is spent when UsedPassCodes[i] is 1, so the order of the table is
// part of the save format and never changes.
extern const PassCodeRecord PassCode[kPassCodeCount];

// Pass-code panel messages (the picture "chr_sel/pass_N.bmp" of message N).
constexpr int kPassMessageEntry = 1;          // the panel waits for a code
constexpr int kPassMessageUnknown = 2;        // no code of the table
constexpr int kPassMessageUsed = 3;           // spent in this save already
constexpr int kPassMessageLevelFull = 4;      // the level was already at its top
constexpr int kPassMessageNewTier = 5;        // the level went up into a new tier
constexpr int kPassMessageFourthCharacter = 6;
constexpr int kPassMessageBigItem4 = 7;
constexpr int kPassMessageBigItem5 = 8;
constexpr int kPassMessageLevelUp = 9;        // the level went up within its tier
constexpr int kPassMessageCount = 9;

// Checks text (the whole text, exactly) against the table for the selected
// character type 0..3 and plays the acceptance or refusal sound. An unknown
// or spent code changes and writes nothing; an accepted one is spent, raises
// that character's pass level below the top, grants its unlock when not held
// yet, and the save data is written. Returns the message to show: 2 or 3 for
// a refusal, else 4..9.
int CheckPassCode(const char* text, int character);
