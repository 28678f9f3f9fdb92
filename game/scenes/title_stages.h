#pragma once
// The fifteen stages as the title's continue and results pages show them:
// six chapters of one to three battles, the stage buttons' places and the
// ranks' places.
#include "game/main/save_data.h"

constexpr int kChapterCount = 6;

struct TitleStage {
  int chapter;           // 0..5
  int battle;            // 1..3 within its chapter
  int buttonX, buttonY;  // its stage button on the continue page
  int rankX, rankY;      // its rank on the results page
};

inline constexpr TitleStage kTitleStages[kStageCount] = {
    {0, 1, 296, 256, 96, 136},   {0, 2, 384, 256, 96, 176},   {0, 3, 472, 256, 96, 216},
    {1, 1, 296, 288, 240, 134},  {1, 2, 384, 288, 240, 174},  {2, 1, 296, 320, 384, 134},
    {2, 2, 384, 320, 384, 174},  {3, 1, 296, 352, 528, 136},  {3, 2, 384, 352, 528, 176},
    {3, 3, 472, 352, 528, 216},  {4, 1, 296, 384, 384, 312},  {4, 2, 384, 384, 384, 352},
    {4, 3, 472, 384, 384, 392},  {5, 1, 296, 416, 528, 312},  {5, 2, 384, 416, 528, 352},
};

// The stage button's normal cell: chapter row, battle column of a sheet
// three cells across.
constexpr int StageButtonCell(int stage) {
  return 3 * kTitleStages[stage].chapter + kTitleStages[stage].battle - 1;
}

// Whether the stage has a recorded clear.
inline bool StageRecorded(int stage) { return StageRecord[stage].time > 0; }
