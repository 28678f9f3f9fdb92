// A story frame's drawing: the windows' pictures, the chips, the text up to
// the cursor, the key marker and the movie.
#include "game/battle/battle_state.h"
#include "game/script/adv_state.h"
#include "media/fonts.h"
#include "media/image_slots.h"
#include "media/sound_slots.h"
#include "platform/random.h"

namespace {

constexpr int kColumnWidth = 17;
constexpr int kRowHeight = 20;
constexpr int kMarkerPeriodHalf = 15;      // frames on, then as many off
constexpr const char* kMarker = "\x81\xA5";  // "▼"


void DrawPictures() {
  for (const AdvWindow& w : AdvWindows) {
    if (w.shown != 0 && w.pictureImage != -1) {
      DrawGImage(AdvAdd(w.x, w.pictureX), AdvAdd(w.y, w.pictureY), w.pictureImage, 0);
    }
  }
}

// A lip-sync step: each cell stays two frames; a 0 entry restarts the
// animation after a pause of 8 to 13 frames.
void AnimateChip(AdvChip& chip, int x, int y) {
  if (chip.timer > 0) {
    --chip.timer;
    return;
  }
  const int entry = chip.cellIndex < kAdvCellEntries ? chip.cells[chip.cellIndex] : 0;
  if (FrameCount % 2 == 0) ++chip.cellIndex;
  if (entry <= 0) {
    chip.cellIndex = 0;
    chip.timer = platform::RandomInt(5) + 8;
    return;
  }
  if (chip.image != -1) DrawGDivImage(entry - 1, x, y, chip.image, 0);
}

void DrawChips() {
  const bool voice_playing = Adv.voice != -1 && CheckGSound(Adv.voice) != 0;
  for (AdvChip& chip : AdvChips) {
    if (chip.window < 0 || chip.window >= kAdvWindowCount) continue;
    const AdvWindow& w = AdvWindows[chip.window];
    const int x = AdvAdd(w.x, chip.x);
    const int y = AdvAdd(w.y, chip.y);
    if (chip.mode == kAdvChipFixed) {
      if (chip.image != -1) DrawGDivImage(chip.cell, x, y, chip.image, 0);
    } else if (chip.mode == kAdvChipLipSync && voice_playing) {
      AnimateChip(chip, x, y);
    }
  }
}

// No wrapping: a row runs on past the window's width.
void DrawMessage() {
  const AdvWindow& w = AdvWindows[Adv.textWindow];
  const char* m = Adv.message;
  const int end = Adv.cursor < Adv.messageLength ? Adv.cursor : Adv.messageLength;
  int column = 0;
  int y = w.y;
  for (int i = 0; i < end;) {
    if (m[i] == '\r') {
      column = 0;
      y = AdvAdd(y, kRowHeight);
      ++i;
      continue;
    }
    if (m[i] == 'c') {
      ++i;
      continue;
    }
    char glyph[3] = {m[i], 0, 0};
    int bytes = 1;
    if (IsAdvLeadByte(m[i]) && i + 1 < Adv.messageLength) {
      glyph[1] = m[i + 1];
      bytes = 2;
    }
    DrawLargeText(AdvAdd(w.x, static_cast<long long>(kColumnWidth) * column), y, glyph);
    ++column;
    i += bytes;
  }
}

void DrawKeyMarker() {
  if (Adv.state != kAdvKeyWait && Adv.state != kAdvKeyWaitClear) return;
  if ((FrameCount / kMarkerPeriodHalf) % 2 != 0) return;
  const AdvWindow& w = AdvWindows[Adv.buttonWindow];
  DrawLargeText(AdvAdd(w.x, w.w - 26LL), AdvAdd(w.y, w.h - 8LL), kMarker);
}

}  // namespace

void DrawAdvScene(int pressed) {
  DrawPictures();
  DrawChips();
  DrawMessage();
  DrawKeyMarker();
  DrawAdvMovie(pressed);
}
