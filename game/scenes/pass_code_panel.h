#pragma once
// The pass-code panel of the character select: the message picture, the
// entry of up to eight characters with its cursor, the code check on Enter
// and the panel's closing.
#include "game/scenes/pass_codes.h"

constexpr int kPassCodeLength = 8;
// Frames a result message stays.
constexpr int kPassMessageFrames = 60;

struct PassCodePanel {
  int message;  // 0 closed, else the kPassMessage... shown
  int timer;    // frames left for a result message; 0 for none
  char text[kPassCodeLength + 1];
  int cursor;   // 0..text length
};

// Opens the panel waiting for a code: empty entry, no timer, the typed
// characters emptied.
void OpenPassCodePanel(PassCodePanel* panel);

// Applies one typed character to the entry: Backspace, Delete, cursor left
// and right, digits and capital letters (small letters as capitals) while
// the entry is shorter than eight. Returns 1 for Enter, else 0 (anything
// else is ignored).
int EditPassCodeText(PassCodePanel* panel, int typed);

// Draws the entry's characters and its cursor with the entry-character sheet.
void DrawPassCodeText(const PassCodePanel& panel, int sheet);

// One frame of the open panel: the message picture, the entry while the
// message takes one (Enter checks the code for the selected character),
// then closing on a typed Esc or at the end of the timer. Returns 1 when a
// code unlocked the fourth character in this frame, else 0.
int UpdatePassCodePanel(PassCodePanel* panel, int typed, int character, const int pictures[kPassMessageCount],
                        int entry_sheet);
