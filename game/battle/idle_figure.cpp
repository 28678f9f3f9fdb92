/*
 * Counts the frames without player input and, past a limit, draws a small character near tank 0
 * from one of three cell lists. RunIdleFigure first updates the count, then takes the shared
 * IdleAnimation record through its phases: armed, playing a randomly picked list, leaving, and off
 * at list -1.
 */
#include "game/battle/idle_figure.h"

#include "game/battle/battle_resources.h"
#include "game/battle/battle_state.h"
#include "media/image_slots.h"
#include "media/input_poll.h"
#include "platform/random.h"

namespace {

constexpr int kIdleLimit = 210;
constexpr int kArmed = 99;
constexpr int kLeaving = 2;
constexpr int kEnd = -1;

// Cells of "battle_chr/KOTA.bmp" from step 1 on; kEnd closes a list.
constexpr int kList0[] = {54, 55, 0,  0,  1,  2,  3,  4,  3,  2,  3,  4,  3,  5,  0,  6,  7,  8,
                          9,  10, 11, 12, 13, 14, 13, 12, 13, 14, 13, 12, 13, 14, 15, 16, 17, 18,
                          19, 20, 19, 18, 17, 18, 19, 20, 19, 18, 17, 0,  55, 54, kEnd};
constexpr int kList1[] = {54, 55, 0,  0,  21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 37, 36, 35, 34,
                          33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34,
                          33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 42, 41, 40, 39, 38, 44, 0,  45, 46,
                          47, 48, 49, 50, 51, 52, 53, 45, 46, 47, 48, 49, 50, 51, 52, 53, 0,  55, 54, kEnd};
constexpr int kList2[] = {0, 55, 54, kEnd};
constexpr const int* kLists[] = {kList0, kList1, kList2};

bool PlayerIdle() {
  if (IdleFrames <= kIdleLimit) return false;
  return CurrentTank == 0 || Tanks[0].state == 1;
}

}  // namespace

void RunIdleFigure() {
  // Input counts only in tank 0's own turn; in another tank's turn the pad word is cleared and the
  // count goes on.
  if (GInputState.padWord != 0 && CurrentTank == 0) {
    IdleFrames = 0;
  } else {
    GInputState.padWord = 0;
    ++IdleFrames;
  }
  const bool idle = PlayerIdle();
  // kArmed is no index into kLists: it goes with step 0, which the next test turns into list 0 or
  // 1 within the same call.
  if (idle && IdleAnimation.list == -1) IdleAnimation = IdleAnimationRecord{kArmed, 0};
  if (IdleAnimation.list == -1) return;
  if (IdleAnimation.step == 0) {
    IdleAnimation.list = platform::RandomInt(2) % 2;
    IdleAnimation.step = 1;
  }
  // List 2 is left out of this test, or each frame without idleness would restart it at step 1 and
  // it would not reach kEnd.
  if (!idle && (IdleAnimation.list == 0 || IdleAnimation.list == 1)) IdleAnimation = IdleAnimationRecord{kLeaving, 1};
  const int cell = kLists[IdleAnimation.list][IdleAnimation.step - 1];
  if (cell == kEnd) {
    IdleAnimation.list = -1;
    // From 0 it takes 211 more counted frames before the figure can come back.
    IdleFrames = 0;
    return;
  }
  const Tank& player = Tanks[0];
  DrawGDivImage(cell, player.x - CameraX - 32, player.y - CameraY - 72, BattleImages.idleFigure, 0);
  if (FrameCount % 2 == 0) ++IdleAnimation.step;
}
