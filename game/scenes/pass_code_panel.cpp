/*
 * Runs the pass-code panel as a small state machine on its message: 0 is closed, 1 to 3 take
 * typing, and the others only wait. Each frame draws the picture, edits the text, hands it to
 * CheckPassCode on Enter, and closes on Esc or when the timer runs out. The text stays
 * null-terminated with at most eight characters and the cursor within it, which the byte moves
 * rely on.
 */
#include "game/scenes/pass_code_panel.h"

#include <cstring>

#include "media/image_slots.h"
#include "platform/input_text.h"

namespace {

constexpr int kPictureX = 128;
constexpr int kPictureY = 216;
constexpr int kTextY = 264;
// Character i of the entry; the gap after the two letters.
constexpr int kTextX[kPassCodeLength] = {176, 208, 288, 320, 352, 384, 416, 448};
// The sheet holds the digits in cells 0 to 9, then the letters: A is 10 and Z is 35.
constexpr int kFirstLetterCell = 10;
constexpr int kCursorOnCharacterCell = 36;
constexpr int kCursorAtEndCell = 37;

int Length(const PassCodePanel& panel) { return static_cast<int>(std::strlen(panel.text)); }

// Needs an index below the length. The bytes moved include the terminator: removing index 1 of
// "ABC" moves two bytes, the C and the null.
void RemoveAt(PassCodePanel* panel, int index) {
  std::memmove(panel->text + index, panel->text + index + 1, static_cast<std::size_t>(Length(*panel) - index));
}

// Needs fewer than eight characters, since the tail and its terminator move up by one within nine
// bytes.
void InsertAtCursor(PassCodePanel* panel, char c) {
  const int length = Length(*panel);
  std::memmove(panel->text + panel->cursor + 1, panel->text + panel->cursor,
               static_cast<std::size_t>(length - panel->cursor + 1));
  panel->text[panel->cursor] = c;
  ++panel->cursor;
}

bool EntryLive(int message) {
  // After a refused code the entry stays open, so the player can correct it while the timer runs.
  return message == kPassMessageEntry || message == kPassMessageUnknown || message == kPassMessageUsed;
}

void Close(PassCodePanel* panel) {
  panel->message = 0;
  platform::ClearTypedChars();
}

}  // namespace

void OpenPassCodePanel(PassCodePanel* panel) {
  panel->message = kPassMessageEntry;
  panel->timer = 0;
  panel->text[0] = '\0';
  panel->cursor = 0;
  platform::ClearTypedChars();
}

int EditPassCodeText(PassCodePanel* panel, int typed) {
  const int length = Length(*panel);
  // A cursor past the end could make the byte counts of the moves negative.
  if (panel->cursor > length) panel->cursor = length;
  if (typed >= 'a' && typed <= 'z') typed += 'A' - 'a';
  switch (typed) {
    case platform::kTypedBackspace:
      if (panel->cursor > 0) {
        --panel->cursor;
        RemoveAt(panel, panel->cursor);
      }
      return 0;
    case platform::kTypedDelete:
      if (panel->cursor < length) RemoveAt(panel, panel->cursor);
      return 0;
    case platform::kTypedLeft:
      if (panel->cursor > 0) --panel->cursor;
      return 0;
    case platform::kTypedRight:
      if (panel->cursor < length) ++panel->cursor;
      return 0;
    case platform::kTypedEnter:
      return 1;
    default:
      break;
  }
  const bool digit = typed >= '0' && typed <= '9';
  const bool letter = typed >= 'A' && typed <= 'Z';
  if ((digit || letter) && length < kPassCodeLength) InsertAtCursor(panel, static_cast<char>(typed));
  return 0;
}

void DrawPassCodeText(const PassCodePanel& panel, int sheet) {
  const int length = Length(panel);
  for (int i = 0; i < length; ++i) {
    const char c = panel.text[i];
    const int cell = c >= '0' && c <= '9' ? c - '0' : kFirstLetterCell + c - 'A';
    DrawGDivImage(cell, kTextX[i], kTextY, sheet, 0);
  }
  if (panel.cursor < length) {
    DrawGDivImage(kCursorOnCharacterCell, kTextX[panel.cursor], kTextY, sheet, 0);
  } else if (length < kPassCodeLength) {
    // A full entry has no free place, so it shows no end cursor.
    DrawGDivImage(kCursorAtEndCell, kTextX[length], kTextY, sheet, 0);
  }
}

int UpdatePassCodePanel(PassCodePanel* panel, int typed, int character, const int pictures[kPassMessageCount],
                        int entry_sheet) {
  if (panel->message < 1 || panel->message > kPassMessageCount) return 0;
  DrawGImage(kPictureX, kPictureY, pictures[panel->message - 1], 0);
  int unlocked = 0;
  if (EntryLive(panel->message)) {
    if (EditPassCodeText(panel, typed) == 1) {
      panel->message = CheckPassCode(panel->text, character);
      // The countdown below takes one off in this same frame, so the result's own picture, first
      // drawn in the next frame, shows for 59 frames if nothing interrupts it.
      panel->timer = kPassMessageFrames;
      unlocked = panel->message == kPassMessageFourthCharacter ? 1 : 0;
    }
    DrawPassCodeText(*panel, entry_sheet);
  }
  if (typed == platform::kTypedEscape) {
    Close(panel);
  } else if (panel->timer > 0) {
    --panel->timer;
    if (panel->timer == 0) Close(panel);
  }
  return unlocked;
}
