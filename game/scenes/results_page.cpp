/*
 * Draws the stored stage records over a background at the positions in kTitleStages and works out
 * one overall rank from them. The pictures are loaded on the first opening and kept until
 * FreeResultsPage, while the back button is made on every opening.
 */
#include "game/scenes/results_page.h"

#include "game/main/save_data.h"
#include "game/scenes/back_button.h"
#include "game/scenes/menu_images.h"
#include "game/scenes/title_stages.h"
#include "media/image_slots.h"

namespace {

constexpr int kWorstRank = kRankCount - 1;

struct ResultsImages {
  bool loaded;
  int background;
  int back;
  int bigRanks;
  int smallRanks;
  int tanks;
};

ResultsImages g_images = {false, -1, -1, -1, -1, -1};

}  // namespace

int OverallRank() {
  int sum = 0;
  for (int stage = 0; stage < kStageCount; ++stage) {
    if (StageRecorded(stage)) sum += kWorstRank - StageRecord[stage].rank;
  }
  // The division rounds down, so the best rank needs every stage: of 15 stages, fourteen at rank 0
  // and one unrecorded give 56 / 15 = 3 and thus rank 1.
  return kWorstRank - sum / kStageCount;
}

void OpenResultsPage() {
  if (!g_images.loaded) {
    g_images.background = LoadMenuImage("menu_result/bg.bmp");
    g_images.back = LoadMenuSheet("menu_result/modoru.bmp", 3, 3, 1, 96, 32);
    g_images.bigRanks = LoadMenuSheet("menu_result/Rank_big.bmp", 6, 5, 2, 120, 104);
    g_images.smallRanks = LoadMenuSheet("menu_result/Rank_Small.bmp", 6, 6, 1, 32, 24);
    g_images.tanks = LoadMenuSheet("menu_result/tunk.bmp", 4, 4, 1, 48, 32);
    g_images.loaded = true;
  }
  CreateBackButton(544, g_images.back);
}

void DrawResultsPage() {
  DrawGImage(0, 0, g_images.background, 0);
  for (int stage = 0; stage < kStageCount; ++stage) {
    if (!StageRecorded(stage)) continue;
    const TitleStage& s = kTitleStages[stage];
    DrawGDivImage(StageRecord[stage].rank, s.rankX, s.rankY, g_images.smallRanks, 0);
    // The tank cell is 32 high and the rank cell 24, so 8 up lines up their bottom edges; 32 to
    // the right is the rank's width.
    DrawGDivImage(StageRecord[stage].type, s.rankX + 32, s.rankY - 8, g_images.tanks, 0);
  }
  DrawGDivImage(OverallRank(), 160, 312, g_images.bigRanks, 0);
}

void FreeResultsPage() {
  FreeMenuImage(g_images.background);
  FreeMenuImage(g_images.back);
  FreeMenuImage(g_images.bigRanks);
  FreeMenuImage(g_images.smallRanks);
  FreeMenuImage(g_images.tanks);
  g_images.loaded = false;
}
