// The title's continue and results pages: where the continue row and the
// stage buttons lead, what the last play's row and the chapter names show,
// the play-time text, and the ranks.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/main/save_data.h"
#include "game/scenes/continue_page.h"
#include "game/scenes/results_page.h"
#include "game/scenes/title_menu.h"
#include "platform/input_test_seams.h"
#include "platform/test_seams.h"
#include "title_fixture.h"

namespace {

// Where each stage's button stands and which cell of the stage-button sheet
// it shows (chapter row, battle column), and its rank place on the results.
struct StagePlace {
  int buttonX, buttonY, cell, rankX, rankY;
};
// Chapters have 3, 2, 2, 3, 3 and 2 battles, but the sheet keeps three cells for each, so cell =
// chapter * 3 + battle, both counted from 0. Stage 5 opens chapter 2 and shows cell 6, with cell 5
// passed over. The buttons follow the same grid, at x 296 + 88 * battle and y 256 + 32 * chapter.
const StagePlace kPlaces[kStageCount] = {
    {296, 256, 0, 96, 136},   {384, 256, 1, 96, 176},   {472, 256, 2, 96, 216},   {296, 288, 3, 240, 134},
    {384, 288, 4, 240, 174},  {296, 320, 6, 384, 134},  {384, 320, 7, 384, 174},  {296, 352, 9, 528, 136},
    {384, 352, 10, 528, 176}, {472, 352, 11, 528, 216}, {296, 384, 12, 384, 312}, {384, 384, 13, 384, 352},
    {472, 384, 14, 384, 392}, {296, 416, 15, 528, 312}, {384, 416, 16, 528, 352},
};

// Rank 0 and type 0 are real values, so the time of 60000 ms is what tells a recorded stage from a
// cleared {0, 0, 0}.
void Record(int stage, int type, int rank) { StageRecord[stage] = {60000, type, rank}; }

std::uint16_t StageButtonColour(int cell) { return MemberCellColour("menu_cont/stsuuzi.bmp", 3, 56, 24, cell); }
// Cells 0 to 9 are the digits; cell 10 serves for the colon and the minus sign.
std::uint16_t DigitColour(int cell) { return MemberCellColour("menu_cont/suuzi.bmp", 11, 24, 32, cell); }

TEST(ContinueResult, ResumesAtTheNextStageAndWrapsAfterTheLast) {
  for (int stage = 0; stage < kStageCount; ++stage) {
    // 32 plus a stage number starts that stage, so stage 4 gives 32 + 5 = 37, and the last stage,
    // 14, goes round to stage 0 with 32.
    EXPECT_EQ(ContinueResult(stage), stage < 14 ? 33 + stage : 32) << stage;
  }
  EXPECT_EQ(ContinueResult(4), 37);
  EXPECT_EQ(ContinueResult(13), 46);
}

TEST(FormatPlayTime, HoursMinutesSecondsCutToEightCharacters) {
  // Each part is divided out in whole numbers and keeps its sign: -1 ms is 0 seconds, and -61000
  // ms is minute -1 and second -1. INT_MIN comes to -596:-31:-23, of which the first eight
  // characters stay; 100 hours lose their last digit in the same way.
  const struct {
    int ms;
    const char* text;
  } cases[] = {{0, "00:00:00"},        {59999, "00:00:59"},      {3600000, "01:00:00"}, {3723000, "01:02:03"},
               {360000000, "100:00:0"}, {-1, "00:00:00"},       {-61000, "00:-1:-1"}, {INT_MIN, "-596:-31"},
               {INT_MAX, "596:31:2"}};
  for (const auto& c : cases) {
    char text[9];
    FormatPlayTime(c.ms, text);
    EXPECT_STREQ(text, c.text) << c.ms;
  }
}

TEST(OverallRank, IsFourLessTheRecordedRanksShareOfTheBest) {
  // The results fit 4 minus the sum of (4 - rank) over the recorded stages divided by 15, cut to a
  // whole number. Eight at 0 give 32 / 15 = 2 and so rank 2; one at 0 gives 4 / 15 = 0 and leaves
  // 4, the same as no records.
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> records;  // stage, rank
    int rank;
  } cases[] = {
      {"none", {}, 4},
      {"all fifteen at 0", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0},
                            {11, 0}, {12, 0}, {13, 0}, {14, 0}}, 0},
      {"one at 0", {{7, 0}}, 4},
      {"all fifteen at 2", {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2}, {10, 2},
                            {11, 2}, {12, 2}, {13, 2}, {14, 2}}, 2},
      {"eight at 0", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}}, 2},
  };
  for (const auto& c : cases) {
    // The records are global and this test has no fixture to reset them, so an earlier case's
    // stages would otherwise count here.
    for (StageClearRecord& r : StageRecord) r = {0, 0, 0};
    for (auto [stage, rank] : c.records) Record(stage, 0, rank);
    EXPECT_EQ(OverallRank(), c.rank) << c.name;
  }
}

class ContinuePageTest : public TitleTest {
 protected:
  void SetUp() override {
    TitleTest::SetUp();
    // Time, type and stage. This must follow the base SetUp, which puts the save records back to
    // their start values.
    LastPlay = {3723000, 2, 4};
  }
  // Opens the continue page; then the page's own steps.
  ScreenScript& OpenContinuePage(ScreenScript& script) {
    return script.Wait(20).Click(kButtonX, kContinueY).Wait(kPageChange);
  }
};

TEST_F(ContinuePageTest, TheContinueRowResumesAfterTheLastStage) {
  const struct {
    int lastStage;
    int result;
  } cases[] = {{0, 33}, {4, 37}, {13, 46}, {14, 32}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lastStage);
    // No stage is recorded here: a last play is enough for the title's continue button to open the
    // page.
    LastPlay.stage = c.lastStage;
    // Drops what earlier runs logged, so the line found below is from this one. That line names
    // the last stage played, not the one that starts.
    platform::test::TakeCapturedLog();
    ScreenScript script;
    OpenContinuePage(script).Click(320, 160);
    EXPECT_EQ(RunTitleMenu(), c.result);
    const std::vector<std::string> log = platform::test::TakeCapturedLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "Continue: " + std::to_string(c.lastStage) + "."), log.end());
  }
}

// Recorded stages get their buttons, the others none; each starts its stage.
TEST_F(ContinuePageTest, StageButtonsForRecordedStagesStartThem) {
  const std::vector<int> recorded = {0, 5, 9, 14};
  for (int stage : recorded) Record(stage, 1, 1);
  for (int clicked : recorded) {
    SCOPED_TRACE(clicked);
    platform::test::TakeCapturedLog();
    ScreenScript script;
    std::vector<std::uint16_t> shown(kStageCount);
    OpenContinuePage(script).Then([&] {
      for (int s = 0; s < kStageCount; ++s) shown[s] = DominantScreenColour(kPlaces[s].buttonX, kPlaces[s].buttonY, 56, 24);
    });
    script.Click(kPlaces[clicked].buttonX + 28, kPlaces[clicked].buttonY + 12);
    // The clicked stage itself starts, not the one after it: 14 gives 46, where continuing after
    // stage 14 gives 32.
    EXPECT_EQ(RunTitleMenu(), 32 + clicked);
    for (int s = 0; s < kStageCount; ++s) {
      const bool has_button = std::find(recorded.begin(), recorded.end(), s) != recorded.end();
      if (has_button) {
        EXPECT_EQ(shown[s], StageButtonColour(kPlaces[s].cell)) << "stage " << s;
      } else {
        EXPECT_NE(shown[s], StageButtonColour(kPlaces[s].cell)) << "stage " << s;
      }
    }
    const std::vector<std::string> log = platform::test::TakeCapturedLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "Stage Sel: " + std::to_string(clicked) + "."), log.end());
  }
}

TEST_F(ContinuePageTest, ShowsTheLastPlayAndTheRecordedChapters) {
  Record(4, 0, 0);   // chapter 1, at y 288
  Record(13, 0, 0);  // chapter 5, at y 416
  ScreenScript script;
  std::vector<std::uint16_t> row;
  std::vector<std::uint16_t> chapters;
  OpenContinuePage(script)
      .Then([] { platform::test::InjectMouseMotion(20, 300); })
      .Wait(2)
      .Then([&] {
        // The row from left to right: tank type, chapter, battle, then nine places 24 apart, one
        // more than the time needs.
        row.push_back(DominantScreenColour(104, 144, 56, 40));
        row.push_back(DominantScreenColour(282, 144, 24, 32));
        row.push_back(DominantScreenColour(322, 144, 24, 32));
        for (int i = 0; i < 9; ++i) row.push_back(DominantScreenColour(368 + 24 * i, 144, 24, 32));
        for (int chapter = 0; chapter < 6; ++chapter) {
          chapters.push_back(DominantScreenColour(120, 256 + 32 * chapter, 136, 24));
        }
      })
      .Click(kBackX, kBackY)
      .Wait(kPageChange)
      .Tap(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(RunTitleMenu(), -1);
  // Stops here if the step did not run, since the checks below index the vector.
  ASSERT_EQ(row.size(), 12u);
  EXPECT_EQ(row[0], MemberCellColour("menu_cont/tunk.bmp", 4, 56, 40, 2));
  // Stage 4 is the second battle of chapter 1; the chapter is shown counted from 0, the battle
  // from 1.
  EXPECT_EQ(row[1], DigitColour(1));  // chapter of stage 4
  EXPECT_EQ(row[2], DigitColour(2));  // its battle
  // 3723000 ms reads 01:02:03.
  const int time_cells[8] = {0, 1, 10, 0, 2, 10, 0, 3};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(row[3 + i], DigitColour(time_cells[i])) << "character " << i;
  for (int cell = 0; cell < 11; ++cell) EXPECT_NE(row[11], DigitColour(cell)) << "a ninth character";
  const auto name = [](int cell) { return MemberCellColour("menu_cont/stage.bmp", 1, 136, 24, cell); };
  // The sheet holds six names and then six more for the state under the mouse. The pointer at (20,
  // 300) is left of the name, which starts at x 120, but within its rows 288 to 311.
  EXPECT_EQ(chapters[1], name(1 + 6));  // under the mouse
  EXPECT_EQ(chapters[5], name(5));
  for (int chapter : {0, 2, 3, 4}) {
    EXPECT_NE(chapters[chapter], name(chapter)) << chapter;
    EXPECT_NE(chapters[chapter], name(chapter + 6)) << chapter;
  }
}

// A play time of a hundred hours or more, or below zero, still shows as
// eight characters.
TEST_F(ContinuePageTest, ALongPlayTimeShowsItsFirstEightCharacters) {
  for (int time : {360000000, INT_MIN}) {
    SCOPED_TRACE(time);
    LastPlay.time = time;
    char text[9];
    FormatPlayTime(time, text);
    ScreenScript script;
    std::vector<std::uint16_t> cells;
    OpenContinuePage(script).Then([&] {
      for (int i = 0; i < 9; ++i) cells.push_back(DominantScreenColour(368 + 24 * i, 144, 24, 32));
    });
    // The first Esc leaves the page, the second quits from the title.
    script.Tap(SDL_SCANCODE_ESCAPE).Wait(kPageChange).Tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(RunTitleMenu(), -1);
    ASSERT_EQ(cells.size(), 9u);
    for (int i = 0; i < 8; ++i) {
      // INT_MIN reads -596:-31 and so expects cells 10, 5, 9, 6, 10, 10, 3, 1.
      const int cell = text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : 10;
      EXPECT_EQ(cells[i], DigitColour(cell)) << "character " << i;
    }
    EXPECT_EQ(cells[8], MemberColour("menu_cont/bg.bmp"));
  }
}

TEST_F(TitleTest, TheResultsPageShowsTheRanksOfTheRecordedStages) {
  LastPlay = {1000, 0, 10};
  Record(3, 1, 2);
  Record(10, 3, 0);
  ScreenScript script;
  std::vector<std::uint16_t> shown;
  script.Wait(20).Click(kButtonX, kResultsY).Wait(kPageChange).Then([&] {
    for (int s = 0; s < kStageCount; ++s) shown.push_back(DominantScreenColour(kPlaces[s].rankX, kPlaces[s].rankY, 32, 24));
    // The tank picture stands 32 to the right of the rank and 8 above it. Entries 15 to 17 follow
    // the fifteen stages, with the overall rank last.
    shown.push_back(DominantScreenColour(kPlaces[3].rankX + 32, kPlaces[3].rankY - 8, 48, 32));
    shown.push_back(DominantScreenColour(kPlaces[10].rankX + 32, kPlaces[10].rankY - 8, 48, 32));
    shown.push_back(DominantScreenColour(160, 312, 120, 104));
  });
  std::uint16_t back_on_main = 0;
  script.Click(kBackX, kBackY).Wait(kPageChange).Then([&] { back_on_main = ShownTitleBackground(); });
  script.Tap(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(RunTitleMenu(), -1);
  ASSERT_EQ(shown.size(), 18u);
  const auto small = [](int rank) { return MemberCellColour("menu_result/Rank_Small.bmp", 6, 32, 24, rank); };
  for (int s = 0; s < kStageCount; ++s) {
    if (s == 3 || s == 10) continue;
    // A place without a record must match none of the five ranks, cells 0 to 4.
    for (int rank = 0; rank < 5; ++rank) EXPECT_NE(shown[s], small(rank)) << "stage " << s;
  }
  EXPECT_EQ(shown[3], small(2));
  EXPECT_EQ(shown[10], small(0));
  EXPECT_EQ(shown[15], MemberCellColour("menu_result/tunk.bmp", 4, 48, 32, 1));
  EXPECT_EQ(shown[16], MemberCellColour("menu_result/tunk.bmp", 4, 48, 32, 3));
  // (4 - 2) + (4 - 0) = 6 over 15 stages: the overall rank stays 4.
  EXPECT_EQ(shown[17], MemberCellColour("menu_result/Rank_big.bmp", 5, 120, 104, 4));
  EXPECT_EQ(back_on_main, MemberColour("title/bg.bmp"));
}

}  // namespace
