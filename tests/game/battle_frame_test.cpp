// What every battle frame does around the tanks: the mouse scroll with its
// cursor, the idle figure, the pacing to 33 ms and the turn clock of an
// idle turn.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle_scene_fixture.h"
#include "game/battle/battle_resources.h"
#include "game/battle/battle_state.h"
#include "platform/clock.h"
#include "platform/test_seams.h"

namespace {

struct ScrollCase {
  int mx, my;        // the mouse
  int cameraX;       // where the camera stands before the frame
  int dx, dy;        // the camera's move
  int cell;          // the cursor's cell and its offset from the mouse
  int offsetX, offsetY;
};

// The mouse near an edge scrolls the battle view and turns the cursor into
// an arrow of that direction; nothing scrolls leftward over the panel, and
// a camera that cannot move shows the plain arrow.
TEST_F(BattleSceneTest, TheMouseAtTheEdgesScrollsAndPicksTheCursor) {
  const ScrollCase cases[] = {
      {639, 240, 400, 8, 0, 7, -32, -16},  {625, 240, 400, 4, 0, 7, -32, -16},
      {615, 240, 400, 2, 0, 7, -32, -16},  {320, 240, 400, 0, 0, 0, 0, 0},
      {5, 240, 400, -8, 0, 3, 0, -16},     {15, 240, 400, -4, 0, 3, 0, -16},
      {25, 240, 400, -2, 0, 3, 0, -16},    {5, 460, 400, 0, 0, 0, 0, 0},
      {320, 479, 400, 0, 8, 5, -16, -32},  {320, 5, 400, 0, -8, 1, -16, 0},
      {320, 15, 400, 0, -4, 1, -16, 0},    {320, 25, 400, 0, -2, 1, -16, 0},
      {5, 5, 400, -8, -8, 2, 0, 0},        {639, 5, 400, 8, -8, 8, -32, 0},
      {639, 479, 400, 8, 8, 6, -32, -32},  {5, 479, 400, 0, 8, 5, -16, -32},
      {5, 240, 0, 0, 0, 0, 0, 0},
  };
  constexpr int kCameraY = 200;
  std::size_t index = 0;
  int start = -1;
  const int result = Battle(0, [&] {
    if (start == -1 && PlayerReady() && CameraArrived == 1) start = FrameCount;
    if (start == -1) return;
    // Three frames a case: the mouse moves (seen two frames on), the
    // camera is put back, the frame with the new mouse is measured.
    const int f = FrameCount - start;
    if (index == std::size(cases)) {
      platform::test::InjectWindowClose();
      return;
    }
    const ScrollCase& c = cases[index];
    if (f % 3 == 0) MoveMouse(c.mx, c.my);
    if (f % 3 != 2) {
      CameraX = c.cameraX;
      CameraY = kCameraY;
      return;
    }
    SCOPED_TRACE("mouse (" + std::to_string(c.mx) + ", " + std::to_string(c.my) + ")");
    EXPECT_EQ(CameraX - c.cameraX, c.dx);
    EXPECT_EQ(CameraY - kCameraY, c.dy);
    EXPECT_EQ(ScrollCursor.cell, c.cell);
    EXPECT_EQ(ScrollCursor.dx, c.offsetX);
    EXPECT_EQ(ScrollCursor.dy, c.offsetY);
    EXPECT_TRUE(CellShownAt(BattleImages.mouseCursor, c.cell, c.mx + c.offsetX, c.my + c.offsetY, 32, 32));
    ++index;
    CameraX = c.cameraX;
    CameraY = kCameraY;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(index, std::size(cases));
}

// After 211 frames without input the idle figure comes out above the
// player's tank; a key sends it off through its leaving list.
TEST_F(BattleSceneTest, TheIdleFigureComesAfter211IdleFramesAndLeavesOnAKey) {
  int armed_at = -1;
  int idle_before = -1;
  int pressed_at = -1;
  int leaving_at = -1;
  int ended_at = -1;
  std::vector<int> leaving_steps;
  const auto figure_shows = [](int cell) {
    const Tank& t = Tanks[0];
    return CellShownAt(BattleImages.idleFigure, cell, t.x - CameraX - 32, t.y - CameraY - 72, 64, 80);
  };
  const int result = Battle(0, [&] {
    if (armed_at == -1) {
      if (IdleAnimation.list == 0 || IdleAnimation.list == 1) {
        armed_at = FrameCount;
        EXPECT_EQ(IdleFrames, 211);
        EXPECT_EQ(idle_before, 210);
        EXPECT_TRUE(figure_shows(54)) << "both lists begin with cell 54";
      }
      idle_before = IdleFrames;
      return;
    }
    if (pressed_at == -1 && FrameCount == armed_at + 20) {
      Press(SDL_SCANCODE_Z);
      pressed_at = FrameCount;
    }
    if (pressed_at != -1 && leaving_at == -1 && IdleAnimation.list == 2) {
      leaving_at = FrameCount;
      EXPECT_EQ(IdleFrames, 0);
      EXPECT_TRUE(figure_shows(0)) << "the leaving list begins with cell 0";
    }
    if (leaving_at != -1 && ended_at == -1) {
      if (IdleAnimation.list == -1) {
        ended_at = FrameCount;
        platform::test::InjectWindowClose();
      } else {
        leaving_steps.push_back(IdleAnimation.step);
      }
    }
  });
  EXPECT_EQ(result, 0);
  ASSERT_NE(armed_at, -1);
  EXPECT_EQ(leaving_at, pressed_at + 2);
  // Three cells, each shown for two frames (the step moves on even frames).
  EXPECT_GE(ended_at - leaving_at, 5);
  EXPECT_LE(ended_at - leaving_at, 6);
}

// A frame whose work takes 50 ms is not waited for, and the next frame is
// paced from its end, not from where it should have ended.
TEST_F(BattleSceneTest, ASlowFrameIsNotCaughtUp) {
  platform::test::SkipDrawing(true);
  std::vector<std::uint32_t> ends;
  const int result = Battle(0, [&] {
    ends.push_back(platform::NowMs());
    if (FrameCount == 30) platform::test::AdvanceVirtualClock(50);  // the next frame's work
    if (FrameCount == 33) platform::test::InjectWindowClose();
  });
  EXPECT_EQ(result, 0);
  ASSERT_EQ(ends.size(), 34u);
  EXPECT_EQ(ends[29] - ends[28], 33u) << "frames of little work last 33 ms";
  EXPECT_EQ(ends[30] - ends[29], 50u);
  EXPECT_EQ(ends[31] - ends[30], 33u);
}

// An idle turn: each of the twenty seconds costs 10 delay, and the turn
// passes 607 frames (20 s of 33 ms frames) after it began.
TEST_F(BattleSceneTest, AnIdleTurnPassesAfterTwentySecondsEachCostingTen) {
  platform::test::SkipDrawing(true);
  int began_at = -1;
  int delay_at_start = 0;
  int changes = 0;
  int last_seconds = 0;
  int passed_at = -1;
  int delay_before_pass = 0;
  const int result = Battle(0, [&] {
    for (const std::string& line : platform::test::TakeCapturedLog()) {
      if (line.rfind("turn change to ", 0) != 0) continue;
      if (began_at == -1) {
        began_at = FrameCount;
        delay_at_start = Tanks[0].delay;
        last_seconds = TurnSeconds;
        EXPECT_EQ(TurnSeconds, 20);
      } else if (passed_at == -1) {
        passed_at = FrameCount;
        platform::test::InjectWindowClose();
      }
    }
    if (began_at == -1 || passed_at != -1 || FrameCount == began_at) return;
    if (TurnSeconds != last_seconds) {
      EXPECT_EQ(TurnSeconds, last_seconds - 1);
      ++changes;
      last_seconds = TurnSeconds;
    }
    delay_before_pass = Tanks[0].delay;
    EXPECT_EQ(Tanks[0].delay, delay_at_start + 10 * changes);
  });
  EXPECT_EQ(result, 0);
  ASSERT_NE(passed_at, -1);
  EXPECT_EQ(passed_at - began_at, 607);
  // The twentieth change, to 0, falls in the frame the turn passes.
  EXPECT_EQ(changes, 19);
  EXPECT_EQ(delay_before_pass, delay_at_start + 190);
}

}  // namespace
