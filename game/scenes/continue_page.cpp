/*
 * Shows the last play and the recorded stages, and turns a click on them into the title's result.
 * Opening the page loads the pictures once and creates the buttons; drawing covers the background,
 * the last play's row and the chapter names, but not the buttons. The chosen id then goes through
 * ChooseContinueButton, which encodes a stage to start as 32 plus its index. The image slots are
 * shared by these functions through one file-wide record until FreeContinuePage releases them.
 */
#include "game/scenes/continue_page.h"

#include <cstdio>
#include <cstring>

#include "game/main/save_data.h"
#include "game/scenes/back_button.h"
#include "game/scenes/menu_images.h"
#include "game/scenes/title_stages.h"
#include "media/buttons.h"
#include "media/image_slots.h"
#include "platform/input_mouse.h"
#include "platform/log.h"

namespace {

// Cells of the stage-button sheet: 18 normal, then 18 pressed and hover.
constexpr int kStageButtonPressed = 18;
// The digit sheet's cell for anything that is not a digit.
constexpr int kOtherCharacterCell = 10;
// The chapter-name sheet's highlighted cells follow its six normal ones.
constexpr int kChapterHighlight = 6;

struct ContinueImages {
  bool loaded;
  int background;
  int back;
  int tanks;
  int digits;
  int stageButtons;
  int chapters;
};

ContinueImages g_images = {false, -1, -1, -1, -1, -1, -1};

// A chapter counts as recorded as soon as one of its stages is, so its name can appear above a
// partly filled row.
bool ChapterRecorded(int chapter) {
  for (int stage = 0; stage < kStageCount; ++stage) {
    if (kTitleStages[stage].chapter == chapter && StageRecorded(stage)) return true;
  }
  return false;
}

void DrawLastPlay() {
  DrawGDivImage(LastPlay.type, 104, 144, g_images.tanks, 0);
  // Without a stage inside the table there is no chapter or battle number to look up, so both
  // digits are left out.
  if (LastPlay.stage >= 0 && LastPlay.stage < kStageCount) {
    DrawGDivImage(kTitleStages[LastPlay.stage].chapter, 282, 144, g_images.digits, 0);
    DrawGDivImage(kTitleStages[LastPlay.stage].battle, 322, 144, g_images.digits, 0);
  }
  char time[9];
  FormatPlayTime(LastPlay.time, time);
  for (int i = 0; i < 8; ++i) {
    const char c = time[i];
    // The colons of the time take this branch and draw cell 10, as would a minus sign.
    const int cell = c >= '0' && c <= '9' ? c - '0' : kOtherCharacterCell;
    DrawGDivImage(cell, 368 + 24 * i, 144, g_images.digits, 0);
  }
}

void DrawChapterNames() {
  int mouse_y = 0;
  platform::GetMousePosition(nullptr, &mouse_y);
  for (int chapter = 0; chapter < kChapterCount; ++chapter) {
    if (!ChapterRecorded(chapter)) continue;
    const int y = 256 + 32 * chapter;
    // Only the mouse's height is compared, so a name lights up wherever the pointer is along its
    // row.
    const bool under_mouse = mouse_y >= y && mouse_y <= y + 32;
    DrawGDivImage(chapter + (under_mouse ? kChapterHighlight : 0), 120, y, g_images.chapters, 0);
  }
}

}  // namespace

int ContinueResult(int last_stage) {
  const int result = kFirstStageButtonId + last_stage;
  // The next stage after index 13 is 14, giving 46; after the last index, 14, the sum is 47 and
  // the result wraps to stage 0.
  return result >= kLastStageButtonId ? kContinueButtonId : result;
}

void FormatPlayTime(int time_ms, char (&text)[9]) {
  const int s = time_ms / 1000;
  // Room for any int in each field; at least eight characters come out, and
  // only the first eight are kept.
  char full[40];
  // 3725000 ms is 3725 s and gives 01:02:05. At 100 hours the text is 100:00:00, and the copy
  // below keeps 100:00:0.
  std::snprintf(full, sizeof full, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
  std::memcpy(text, full, 8);
  text[8] = '\0';
}

void OpenContinuePage() {
  // The guard covers the pictures only; the buttons below are created on each opening, since the
  // set of recorded stages can have grown.
  if (!g_images.loaded) {
    g_images.background = LoadMenuImage("menu_cont/bg.bmp");
    g_images.back = LoadMenuSheet("menu_cont/modoru.bmp", 3, 3, 1, 96, 32);
    g_images.tanks = LoadMenuSheet("menu_cont/tunk.bmp", 4, 4, 1, 56, 40);
    g_images.digits = LoadMenuSheet("menu_cont/suuzi.bmp", 11, 11, 1, 24, 32);
    g_images.stageButtons = LoadMenuSheet("menu_cont/stsuuzi.bmp", 54, 3, 18, 56, 24);
    g_images.chapters = LoadMenuSheet("menu_cont/stage.bmp", 18, 1, 18, 136, 24);
    g_images.loaded = true;
  }
  // The continue row is a click area without a picture of its own.
  CreateButton(kButtonPush, 100, 140, 440, 40, kContinueButtonId, -1, -1, -1, -1, -1, 0);
  for (int stage = 0; stage < kStageCount; ++stage) {
    if (!StageRecorded(stage)) continue;
    const TitleStage& s = kTitleStages[stage];
    const int cell = StageButtonCell(stage);
    // The id carries the stage index, which ChooseContinueButton recovers by subtraction. Stages
    // without a record get no button, so the ids on the page can have gaps.
    CreateButton(kButtonPush, s.buttonX, s.buttonY, 56, 24, kFirstStageButtonId + stage, g_images.stageButtons, cell,
                 cell + kStageButtonPressed, cell + kStageButtonPressed, -1, 0);
  }
  CreateBackButton(544, g_images.back);
}

void DrawContinuePage() {
  DrawGImage(0, 0, g_images.background, 0);
  DrawLastPlay();
  DrawChapterNames();
}

int ChooseContinueButton(int id) {
  if (id == kContinueButtonId) {
    platform::LogPrintf("Continue: %d.", LastPlay.stage);
    return ContinueResult(LastPlay.stage);
  }
  if (id >= kFirstStageButtonId && id <= kLastStageButtonId) {
    platform::LogPrintf("Stage Sel: %d.", id - kFirstStageButtonId);
    // Button ids start at 33 but results at 32, hence the 1: stage 4 has id 37 and gives 36.
    return id - 1;
  }
  return -1;
}

void FreeContinuePage() {
  FreeMenuImage(g_images.background);
  FreeMenuImage(g_images.back);
  FreeMenuImage(g_images.tanks);
  FreeMenuImage(g_images.digits);
  FreeMenuImage(g_images.stageButtons);
  FreeMenuImage(g_images.chapters);
  // Lets the next opening load the pictures again instead of using freed slots.
  g_images.loaded = false;
}
