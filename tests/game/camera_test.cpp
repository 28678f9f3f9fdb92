// The camera: clamping the view into the map, parallax, and following
// bullets, explosions and tanks.
#include "game/battle/camera.h"

#include <gtest/gtest.h>

#include "game/battle/battle_state.h"

namespace {

// The camera works on global battle state, so the fixture resets it before and after each test and
// nothing carries over. The sizes set here leave room to scroll both ways, 1600 - 640 = 960 px
// across.
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetBattleState();
    MapWidth = 1600;
    MapHeight = 900;
    BackgroundWidth = 1120;
    BackgroundHeight = 650;
  }
  void TearDown() override { ResetBattleState(); }

  // Puts the view centre on (cx, cy) without the clamp.
  static void Centre(int cx, int cy) {
    // The offsets match what SetCamera does with a centre it need not clamp: (700, 400) gives
    // (380, 134), which is 700 - 320 and 400 - 266.
    CameraX = cx - 320;
    CameraY = cy - 266;
  }
};

TEST_F(CameraTest, TheViewIsClampedIntoTheMap) {
  // A centre of -1 means the middle of the map only with mode 1, where x becomes (1600 - 640) / 2
  // = 480. Without it, -1 is a plain coordinate and the view is clamped to 0.
  struct Case {
    const char* name;
    int cx, cy, mode;
    int cameraX, cameraY;
  } cases[] = {
      {"the map's top, centred", -1, 0, 1, 480, 0},
      {"the same without mode 1", -1, 0, 0, 0, 0},
      {"the map's centre", -1, -1, 1, 480, 184},
      {"the bottom-left corner", 0, 900, 0, 0, 501},
      {"the right edge", 5000, 500, 0, 960, 234},
      {"inside", 700, 400, 0, 380, 134},
  };
  for (const Case& c : cases) {
    SetCamera(c.cx, c.cy, c.mode);
    EXPECT_EQ(CameraX, c.cameraX) << c.name;
    EXPECT_EQ(CameraY, c.cameraY) << c.name;
  }
}

// The background scrolls half as far as the camera, since it has 1120 - 640 = 480 px to spare
// against the map's 960.
TEST_F(CameraTest, ParallaxFollowsTheCameraAndIsZeroForAMapTheViewsSize) {
  SetCamera(5000, 5000, 0);
  EXPECT_EQ(CameraX, 960);
  EXPECT_EQ(CameraY, 501);
  EXPECT_EQ(ParallaxX, 480);
  EXPECT_EQ(ParallaxY, 250);  // 250.5, truncated
  SetCamera(700, 400, 0);
  EXPECT_EQ(ParallaxX, 190);
  EXPECT_EQ(ParallaxY, 67);
  MapWidth = 640;
  MapHeight = 400;
  SetCamera(320, 500, 0);
  EXPECT_EQ(ParallaxX, 0);
  EXPECT_EQ(ParallaxY, 0);
}

TEST_F(CameraTest, OnlyAMoveReportsOne) {
  EXPECT_EQ(SetCamera(700, 400, 0), 1);
  EXPECT_EQ(SetCamera(700, 400, 0), 0);
  EXPECT_EQ(SetCamera(701, 400, 0), 1);
  EXPECT_EQ(ScrollCamera(0, 0), 0);
  EXPECT_EQ(ScrollCamera(-16, 8), 1);
  // The view stood at 701 - 320 = 381 and 400 - 266 = 134 before the scroll by (-16, 8).
  EXPECT_EQ(CameraX, 365);
  EXPECT_EQ(CameraY, 142);
  SetCamera(0, 0, 0);
  EXPECT_EQ(ScrollCamera(-16, -16), 0);  // against the corner
}

TEST_F(CameraTest, TheGlideStepsByDistance) {
  // The axis further off sets the step for both: at (100, 239) x moves 8, although 100 alone gives
  // 4, and one more pixel down makes both 16.
  struct Case {
    const char* name;
    int dx, dy;
    int moveX, moveY;
  } cases[] = {
      {"100 right", 100, 0, 4, 0},       {"100 left", -100, 0, -4, 0},   {"200 right", 200, 0, 8, 0},
      {"400 right", 400, 0, 16, 0},      {"3 right", 3, 0, 3, 0},        {"100 right, 3 down", 100, 3, 4, 1},
      {"100 left, 3 down", -100, 3, -4, 3}, {"3 right, 100 up", 3, -100, 3, -4}, {"3 right, 100 down", 3, 100, 1, 4}, {"150 down", 0, 150, 0, 8},
      {"diagonal 50", 50, -50, 4, -4},   {"diagonal 2", -2, 2, -2, 2},   {"5 right, 1 down", 5, 1, 4, 1},
      {"near in x, far in y", 100, 239, 8, 8}, {"far in y", 100, 240, 16, 16},
  };
  for (const Case& c : cases) {
    // Each case starts from the same centre, so the moves do not add up.
    Centre(800, 450);
    Tank& t = Tanks[0];
    t.x = 800 + c.dx;
    t.y = 450 + c.dy;
    EXPECT_EQ(FollowCamera(0), 1) << c.name;
    EXPECT_EQ(CameraX + 320 - 800, c.moveX) << c.name;
    EXPECT_EQ(CameraY + 266 - 450, c.moveY) << c.name;
  }
}

TEST_F(CameraTest, TheGlideLandsOnTheTankAndThenStays) {
  Centre(800, 450);
  Tanks[0].x = 803;
  Tanks[0].y = 450;
  EXPECT_EQ(FollowCamera(0), 1);
  EXPECT_EQ(CameraX, 803 - 320);
  EXPECT_EQ(FollowCamera(0), 0);
  Tanks[0].x = 953;
  // Counts only the frames that report a move. The cap ends the loop for a camera that never
  // settles.
  int frames = 0;
  while (FollowCamera(0) == 1 && frames < 100) ++frames;
  EXPECT_EQ(CameraX + 320, 953);
  EXPECT_EQ(frames, 38);  // 150: 37 frames of 4, then the last 2
}

// The tank at 100 would need the view at 100 - 320 = -220, which the clamp holds at 0, so nothing
// moves and the result is 0.
TEST_F(CameraTest, AtAClampTheCameraStandsEvenOffTheTank) {
  SetCamera(0, 0, 0);
  Tanks[0].x = 100;
  Tanks[0].y = 100;
  EXPECT_EQ(FollowCamera(0), 0);
  SetCamera(5000, 5000, 0);
  Tanks[0].x = 1590;
  Tanks[0].y = 890;
  EXPECT_EQ(FollowCamera(0), 0);
}

TEST_F(CameraTest, FlyingBulletsAndExplosionsComeBeforeTheTank) {
  Tank& t = Tanks[1];
  t.x = 800;
  t.y = 450;
  // The steps below build on one another: what is set here stays in force until a later step
  // changes it.
  t.state = 4;
  t.tripleShot = 1;
  t.vx[2] = 1.5;
  t.vy[2] = -2.0;
  t.trailX[2][0] = 1000;
  t.trailY[2][0] = 500;
  Centre(800, 450);
  EXPECT_EQ(FollowCamera(1), 1);  // straight onto the third bullet
  EXPECT_EQ(CameraX + 320, 1000);
  EXPECT_EQ(CameraY + 266, 500);

  t.carried[2] = 1;
  CarriedY[2] = 300;
  StageEvent.column = 700;
  EXPECT_EQ(FollowCamera(1), 1);  // a bullet the tornado holds: on its column
  EXPECT_EQ(CameraX + 320, 700);
  EXPECT_EQ(CameraY + 266, 300);

  Explosion[1].frame = 3;
  Explosion[1].x = 400;
  Explosion[1].y = 600;
  EXPECT_EQ(FollowCamera(1), 1);  // the second slot comes before the third bullet
  EXPECT_EQ(CameraX + 320, 400);
  EXPECT_EQ(CameraY + 266, 600);

  t.vx[0] = 2.0;
  t.vy[0] = 0.0;  // not flying: one of its values is 0
  t.trailX[0][0] = 1200;
  // The third bullet keeps its velocity, but without a double or triple shot only the first one
  // counts.
  t.tripleShot = 0;
  t.doubleShot = 0;
  Explosion[1].frame = -1;
  Centre(800, 450);
  EXPECT_EQ(FollowCamera(1), 0);  // one bullet counted, not flying, nothing exploding: the tank itself
  // The third bullet could be followed again, so the state alone decides this check.
  t.state = 3;
  t.vy[2] = -2.0;
  t.tripleShot = 1;
  EXPECT_EQ(FollowCamera(1), 0);  // a tank not in flight has no bullet to follow
}

}  // namespace
