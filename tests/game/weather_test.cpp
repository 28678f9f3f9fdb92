// The wind and the weather particles, with the random draws scripted.
#include "game/battle/weather.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_map_fixture.h"
#include "game/battle/battle_state.h"
#include "game/battle/camera.h"
#include "game/battle/stage_map.h"
#include "platform/screen.h"
#include "platform/test_seams.h"

namespace {

constexpr int kNoSpawn = 100000;  // a spawn timer that does not run out in a test

// The spawn timer is set out of reach so that no spawn takes a scripted draw unless a test lowers
// it. Left() at 0 shows that the code took every draw the test scripted.
class WeatherTest : public BattleMapTest {
 protected:
  void SetUp() override {
    BattleMapTest::SetUp();
    MapWidth = 1600;
    MapHeight = 900;
    WeatherSpawnTimer = kNoSpawn;
  }

  static void Script(const std::vector<int>& draws) { platform::test::ScriptRandom(draws); }
  static int Left() { return platform::test::ScriptedRandomLeft(); }
};

// The five draws feed, in order, two halves of the wind, its target, its timer and the spawn
// timer. 13 and 20 average to 16 in whole numbers, so the wind is -14; the target is 5 - 30.
TEST_F(WeatherTest, AMapLoadClearsTheParticlesAndRollsTheWindInOrder) {
  WeatherParticles[3].active = 1;
  WeatherParticles[63].active = 1;
  FirstWeatherSlot = 3;
  BattleTerrain terrain(700, 450);
  terrain.Ground(0, 700, 300);
  Script({13, 20, 5, 7, 64});
  LoadMap(4, terrain);
  EXPECT_EQ(Left(), 0);
  EXPECT_EQ(Wind, (13 + 20) / 2 - 30);
  EXPECT_EQ(WindTarget, -25);
  EXPECT_EQ(WindTimer, 7);
  EXPECT_EQ(WeatherSpawnTimer, 64);
  for (const WeatherParticle& p : WeatherParticles) EXPECT_EQ(p.active, 0);
  EXPECT_EQ(FirstWeatherSlot, 3);  // kept for the whole run
}

// A timer of 1 would run out on the first frame if it were counted, so finding it still 1 shows
// that the wind code stops before the timer. Stage zero also forces the wind to 0, while tank 0's
// turn keeps it at 12.
TEST_F(WeatherTest, TheWindHoldsInStageZeroAndDuringThePlayersTurn) {
  Wind = 12;
  WindTarget = 30;
  WindTimer = 1;
  CurrentTank = 1;
  UpdateWeather(0);
  EXPECT_EQ(Wind, 0);
  EXPECT_EQ(WindTimer, 1);
  CurrentTank = 0;
  Wind = 12;
  for (int frame = 0; frame < 100; ++frame) UpdateWeather(5);
  EXPECT_EQ(Wind, 12);
  EXPECT_EQ(WindTimer, 1);
  EXPECT_EQ(Left(), 0);
}

TEST_F(WeatherTest, OnItsTargetTheWindSwingsOffAndBack) {
  CurrentTank = 2;
  Wind = WindTarget = -30;
  WindTimer = 1;
  Script({30, 17});  // no new target (30 is not below 30), then the timer
  UpdateWeather(7);
  // With no new target the wind still steps, one below its target; the next step brings it back to
  // -30.
  EXPECT_EQ(Wind, -31);
  EXPECT_EQ(WindTimer, 17);
  WindTimer = 1;
  Script({4});  // off the target: only the timer is drawn
  UpdateWeather(7);
  EXPECT_EQ(Wind, -30);
  EXPECT_EQ(WindTimer, 4);
  EXPECT_EQ(Left(), 0);
  WindTimer = 1;
  Log();
  Script({29, 50, 9});  // a new target of 20
  UpdateWeather(7);
  // The second draw less 30 is the target, 50 - 30 = 20, and the wind already steps toward it in
  // the same update.
  EXPECT_EQ(WindTarget, 20);
  EXPECT_EQ(Wind, -29);
  EXPECT_EQ(WindTimer, 9);
  EXPECT_EQ(Log(), (std::vector<std::string>{"wind change to (20)."}));
}

// Timers of 0 and 1 both run out on the first frame, so a zero does not stall the wind or skip a
// step.
TEST_F(WeatherTest, TheWindStepsWhenItsTimerRunsOut) {
  struct Case {
    int timer;
    int framesToStep;
  } cases[] = {{0, 1}, {1, 1}, {2, 2}, {60, 60}};
  CurrentTank = 1;
  for (const Case& c : cases) {
    Wind = 0;
    WindTarget = 10;
    WindTimer = c.timer;
    int frames = 0;
    // The cap of 100 frames ends the loop if the wind never moves. The draw is for the timer that
    // follows a step, so it is scripted before each frame.
    while (Wind == 0 && frames < 100) {
      Script({5});
      UpdateWeather(1);
      ++frames;
    }
    EXPECT_EQ(frames, c.framesToStep) << "timer " << c.timer;
    EXPECT_EQ(Wind, 1);
  }
}

// A drawn x less than 128 from the reference moves 128 further away from it, counted from the
// draw: 450 beside 500 goes to 322. Exactly 128 away is kept, as 628 and 372 show. Past the right
// edge it wraps, 1595 + 128 - 1600 = 123; where the left move would give -68, the 60 lands 256 to
// its right, at 316.
TEST_F(WeatherTest, ANewParticleKeepsItsDistanceFromTheFirst) {
  struct Case {
    int e, x;
    int placed;
  } cases[] = {{500, 450, 322}, {400, 450, 578}, {100, 60, 316}, {500, 628, 628},
               {500, 372, 372}, {1590, 1595, 123}, {450, 500, 628}};
  for (const Case& c : cases) {
    for (WeatherParticle& p : WeatherParticles) p = WeatherParticle{};
    FirstWeatherSlot = 5;
    WeatherParticles[5] = WeatherParticle{1, c.e, 300, 4, 0, 0};
    WeatherSpawnTimer = 1;
    Script({12, c.x, 7});  // the next spawn's timer, the x, the frame
    UpdateWeather(0);
    EXPECT_EQ(Left(), 0);
    const WeatherParticle& p = WeatherParticles[0];
    EXPECT_EQ(p.active, 1);
    EXPECT_EQ(p.x, c.placed) << "e " << c.e << ", x " << c.x;
    EXPECT_EQ(p.y, -46);  // spawned at -48 and moved in the same frame
    EXPECT_EQ(p.frame, 7);
    EXPECT_EQ(p.frameDelay, 3);
    // 30 plus the draw of 12.
    EXPECT_EQ(WeatherSpawnTimer, 42);
  }
}

TEST_F(WeatherTest, TheRunsFirstParticleBecomesTheReference) {
  WeatherParticles[0].active = 1;
  WeatherSpawnTimer = 1;
  Script({0, 700, 10});
  UpdateWeather(0);
  EXPECT_EQ(FirstWeatherSlot, 1);
  // There is no reference to keep away from yet, so the drawn x stands.
  EXPECT_EQ(WeatherParticles[1].x, 700);
  EXPECT_EQ(WeatherParticles[1].frame, 0);  // 10 remainder 10
  EXPECT_EQ(WeatherSpawnTimer, 30);
  // The reference slot free again: the next particle takes it and keeps
  // its distance from itself.
  WeatherParticles[0].active = 0;
  WeatherParticles[1].active = 0;
  FirstWeatherSlot = 0;
  WeatherSpawnTimer = 1;
  Script({0, 700, 0});
  UpdateWeather(0);
  // The particle is compared with its own x, a distance of 0, which counts as too near and moves
  // it left: 700 - 128 = 572.
  EXPECT_EQ(WeatherParticles[0].x, 572);
}

// The single scripted draw goes to the timer, 30 + 9 = 39; no x or frame is drawn, and the free
// slots from 32 up are not used for the spawn.
TEST_F(WeatherTest, WithThirtyTwoParticlesADueSpawnOnlyResetsTheTimer) {
  for (int i = 0; i < kWeatherSpawnSlots; ++i) WeatherParticles[i] = WeatherParticle{1, 10 * i, 100, 4, 0, 0};
  WeatherParticles[40] = WeatherParticle{1, 800, 200, 4, 0, 0};  // beyond the spawn slots, still moved
  FirstWeatherSlot = 0;
  WeatherSpawnTimer = 1;
  Script({9});
  UpdateWeather(0);
  EXPECT_EQ(Left(), 0);
  EXPECT_EQ(WeatherSpawnTimer, 39);
  for (int i = kWeatherSpawnSlots; i < kWeatherParticleCount; ++i) EXPECT_EQ(WeatherParticles[i].active, i == 40);
  EXPECT_EQ(WeatherParticles[40].y, 202);
  EXPECT_EQ(WeatherParticles[31].y, 102);
}

// Wind 4 gives 10 / 4 rounded up, a pixel every 3 frames, so 20 in 60 frames; wind 9 gives every
// 2. From 10 up it is each frame, so 30 drifts no faster than 10. The stage must not be 0, which
// would clear the wind.
TEST_F(WeatherTest, ParticlesDriftOnePixelEveryCeilTenOverTheWindFrames) {
  struct Case {
    int wind;
    int shift;  // after 60 frames
  } cases[] = {{0, 0}, {1, 6}, {3, 15}, {4, 20}, {-4, -20}, {9, 30}, {10, 60}, {30, 60}, {-30, -60}};
  for (const Case& c : cases) {
    WeatherParticles[2] = WeatherParticle{1, 500, 0, 4, 0, 0};
    Wind = c.wind;
    for (int frame = 0; frame < 60; ++frame) UpdateWeather(3);
    EXPECT_EQ(WeatherParticles[2].x - 500, c.shift) << "wind " << c.wind;
    EXPECT_EQ(WeatherParticles[2].y, 120);
  }
}

// The delay of 4 runs out on the fourth update, and frame 9 is followed by 0.
TEST_F(WeatherTest, TheAnimationAdvancesEveryFourFramesAndWraps) {
  WeatherParticles[0] = WeatherParticle{1, 500, 0, 4, 0, 8};
  std::vector<int> frames;
  for (int frame = 0; frame < 12; ++frame) {
    UpdateWeather(0);
    frames.push_back(WeatherParticles[0].frame);
  }
  EXPECT_EQ(frames, (std::vector<int>{8, 8, 8, 9, 9, 9, 9, 0, 0, 0, 0, 1}));
}

class WeatherDrawingTest : public WeatherTest {
 protected:
  // Loads the stage with the camera at the map's bottom-left corner, and
  // no wind.
  void Load(int stage) {
    BattleTerrain terrain(900, 600);
    terrain.Ground(0, 900, 500);
    LoadMap(stage, terrain);
    // 5000 lies far below the map, so the camera stops at its lowest place, 201, which the
    // assertion below confirms. The drawing tests turn map rows into screen rows with it.
    SetCamera(0, 5000, 0);
    WeatherSpawnTimer = kNoSpawn;
    Wind = 0;  // the load rolled one; no drift here
    ASSERT_EQ(CameraY, 600 - 399);
  }
  static std::uint16_t ScreenPixel(int x, int y) { return platform::test::BackBufferPixel(x, y); }
};

// A cell reaches 48 pixels up and left of its particle, so at MapHeight + 48 its top row is map
// row 600, screen row 399. That ends the particle, but after it is drawn. The second stops one
// pixel short, at 647, and so lives one update longer.
TEST_F(WeatherDrawingTest, AParticleReachingTheBottomIsDrawnOnceMoreThenGone) {
  Load(3);
  const std::uint16_t colour = Rgb565(kWeatherColour.r, kWeatherColour.g, kWeatherColour.b);
  WeatherParticles[0] = WeatherParticle{1, 200, MapHeight + 46, 4, 0, 0};
  WeatherParticles[1] = WeatherParticle{1, 400, MapHeight + 45, 4, 0, 0};
  platform::ClearDrawScreen();
  UpdateWeather(3);
  EXPECT_EQ(WeatherParticles[0].y, MapHeight + 48);
  EXPECT_EQ(WeatherParticles[0].active, 0);
  EXPECT_EQ(WeatherParticles[1].active, 1);
  EXPECT_EQ(ScreenPixel(200 - 48, 399), colour);  // the cell's top-left corner
  EXPECT_EQ(ScreenPixel(200 - 49, 399), 0);
  EXPECT_EQ(ScreenPixel(400 - 48, 398), colour);
  platform::ClearDrawScreen();
  UpdateWeather(3);
  EXPECT_EQ(ScreenPixel(200, 420), 0);
  EXPECT_EQ(ScreenPixel(400, 420), colour);
  EXPECT_EQ(WeatherParticles[1].active, 0);
}

// The white sheet needs both the fog event and a column other than -1; a tornado with column 100
// gets the plain one. The particle falls 2 pixels per update, hence the rows 402, 404 and 406.
TEST_F(WeatherDrawingTest, FogDrawsTheWhitenedSheet) {
  Load(12);
  ASSERT_NE(FogWeatherImage, -1);
  const std::uint16_t colour = Rgb565(kWeatherColour.r, kWeatherColour.g, kWeatherColour.b);
  WeatherParticles[0] = WeatherParticle{1, 300, 400, 4, 0, 0};
  StageEvent.kind = kStageEventFog;
  StageEvent.column = 100;
  platform::ClearDrawScreen();
  UpdateWeather(12);
  EXPECT_EQ(ScreenPixel(300, 402 - CameraY), Rgb565(255, 255, 255));
  StageEvent.column = -1;  // the fog is over
  platform::ClearDrawScreen();
  UpdateWeather(12);
  EXPECT_EQ(ScreenPixel(300, 404 - CameraY), colour);
  StageEvent.kind = kStageEventTornado;
  StageEvent.column = 100;
  platform::ClearDrawScreen();
  UpdateWeather(12);
  EXPECT_EQ(ScreenPixel(300, 406 - CameraY), colour);
}

}  // namespace
