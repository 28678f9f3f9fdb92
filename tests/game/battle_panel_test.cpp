// The battle panel run by hand over a battle that was set up and left at
// once: its readouts read back from the screen, the help labels, the turn
// clock past its deadline, the mode switch with its movie or voice, and the
// screenshot key. One whole battle shows the transformation movie played
// and the pad cleared after it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "battle_scene_fixture.h"
#include "game/battle/battle_resources.h"
#include "game/battle/battle_state.h"
#include "game/main/save_data.h"
#include "media/game_clock.h"
#include "media/input_poll.h"
#include "media/sound_slots.h"
#include "platform/clock.h"
#include "platform/input_pad.h"
#include "platform/input_test_seams.h"
#include "platform/test_seams.h"
#include "screen_script_fixture.h"
#include "tests/support/test_images.h"

namespace {

// Whether the screen shows cell of a digit sheet (across cells in a row,
// w x h) at (x, y); a place only w_shown wide counts when later cells
// overlap it.
bool DigitShown(const char* member, int across, int w, int h, int cell, int x, int y, int w_shown) {
  return DominantScreenColour(x, y, w_shown, h) == MemberCellColour(member, across, w, h, cell);
}

// Whether the screen shows none of the sheet's cells there.
bool NoDigitShown(const char* member, int across, int count, int w, int h, int x, int y, int w_shown) {
  const std::uint16_t shown = DominantScreenColour(x, y, w_shown, h);
  for (int cell = 0; cell < count; ++cell) {
    if (shown == MemberCellColour(member, across, w, h, cell)) return false;
  }
  return true;
}

// A readout: cells by place, -1 for an empty place.
void ExpectReadout(const char* what, const char* member, int across, int count, int w, int h, int x, int step,
                   int y, const std::vector<int>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    SCOPED_TRACE(std::string(what) + " place " + std::to_string(i));
    const int px = x + step * static_cast<int>(i);
    if (cells[i] == -1) {
      EXPECT_TRUE(NoDigitShown(member, across, count, w, h, px, y, step));
    } else {
      EXPECT_TRUE(DigitShown(member, across, w, h, cells[i], px, y, step)) << "cell " << cells[i];
    }
  }
}

TEST_F(BattlePanelTest, PlayClockOf3725SecondsReads010205) {
  StartGClock();
  for (int i = 0; i < 2 * 3725; ++i) {
    platform::test::AdvanceVirtualClock(500);
    UpdateGClock();
  }
  Frame();
  ASSERT_EQ(GetGClock() / 1000, 3725);
  // Digits as their cells, the separators as cell 10.
  ExpectReadout("play clock", "battle_bg/panel_C02.bmp", 11, 11, 16, 32, 240, 16, 64, {0, 1, 10, 0, 2, 10, 0, 5});
}

struct SlopeCase {
  int shownSlope;
  std::vector<int> cells;  // cell 0 '-', cell d + 1 the digit d, -1 empty
};

TEST_F(BattlePanelTest, SlopeReadoutIsMinus4Point5TimesTheShownSlopeTowardZero) {
  const SlopeCase cases[] = {
      {1, {-1, 0, 5}},    // -4.5 → " -4"
      {-2, {-1, -1, 10}},  // 9 → "  9"
      {0, {-1, -1, 1}},    // "  0"
      {-3, {-1, 2, 4}},    // 13.5 → " 13"
  };
  for (const SlopeCase& c : cases) {
    Tanks[0].shownSlope = c.shownSlope;
    Frame();
    ExpectReadout(("slope " + std::to_string(c.shownSlope)).c_str(), "battle_bg/panel_C03.bmp", 11, 11, 8, 8, 45, 7,
                  433, c.cells);
  }
  Tanks[0].angle = 45;
  Frame();
  ExpectReadout("angle", "battle_bg/panel_C03.bmp", 11, 11, 8, 8, 80, 7, 433, {-1, 5, 6});
}

TEST_F(BattlePanelTest, ShotLimitTurnClockAndDelayReadouts) {
  const struct {
    int limit;
    int cell;
  } limits[] = {{99, 10}, {3, 3}, {0, 0}, {-1, 0}};
  for (const auto& l : limits) {
    TurnLimit = l.limit;
    Frame();
    EXPECT_TRUE(DigitShown("battle_bg/panel_C01.bmp", 11, 32, 48, l.cell, 288, 16, 32)) << "limit " << l.limit;
  }
  // The turn began with this test: 20 seconds show as " 20".
  ExpectReadout("turn clock", "battle_bg/panel_C04.bmp", 10, 10, 16, 32, 575, 16, 422, {-1, 2, 0});
  Tanks[0].delay = 1234;
  Frame();
  ExpectReadout("delay", "battle_bg/panel_C05.bmp", 10, 10, 16, 16, 386, 10, 400, {1, 2, 3, 4});
  Tanks[0].delay = 7;
  Frame();
  ExpectReadout("delay", "battle_bg/panel_C05.bmp", 10, 10, 16, 16, 386, 10, 400, {-1, -1, -1, 7});
}

TEST_F(BattlePanelTest, PortraitItemsLightsModeButtonsAndTurnBanner) {
  Frame();
  const auto shows = [](const char* member, int across, int w, int h, int cell, int x, int y) {
    return DominantScreenColour(x, y, w, h) == MemberCellColour(member, across, w, h, cell);
  };
  EXPECT_TRUE(shows("battle_bg/panel_A.bmp", 8, 48, 48, 0, 139, 372)) << "type 0, normal mode";
  const int item_cells[4] = {0, 3, 6, 5};
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(shows("battle_bg/panel_item.bmp", 7, 32, 24, item_cells[k], 189 + 35 * k, 395)) << "slot " << k;
  }
  EXPECT_TRUE(shows("battle_bg/panel_light.bmp", 20, 32, 32, 1, 518, 391)) << "radar off";
  // Normal mode: the normal button disabled (n + 2), the transform button normal (t).
  EXPECT_TRUE(shows("battle_bg/panel_light.bmp", 20, 32, 32, 2 + 2, 0, 448));
  EXPECT_TRUE(shows("battle_bg/panel_light.bmp", 20, 32, 32, 11, 117, 448));
  EXPECT_TRUE(shows("battle_bg/panel_turn.bmp", 5, 112, 80, 0, 528, 311)) << "type 0's turn";
  EXPECT_TRUE(shows("battle_bg/panel_exit.bmp", 2, 48, 16, 0, 576, 464));

  const struct {
    int type;
    int cell;
  } banners[] = {{1, 1}, {2, 2}, {3, 5}, {4, 3}, {5, 3}, {6, 4}};
  for (const auto& b : banners) {
    TurnTankType = b.type;
    Frame();
    EXPECT_TRUE(shows("battle_bg/panel_turn.bmp", 5, 112, 80, b.cell, 528, 311)) << "type " << b.type;
  }
  RadarShown = 1;
  Tap(SDL_SCANCODE_F4);  // transformed: the buttons change with the next drawing
  Frame();
  EXPECT_TRUE(shows("battle_bg/panel_A.bmp", 8, 48, 48, 4, 139, 372)) << "type 0, transformed";
  EXPECT_TRUE(shows("battle_bg/panel_light.bmp", 20, 32, 32, 0, 518, 391)) << "radar on";
  EXPECT_TRUE(shows("battle_bg/panel_light.bmp", 20, 32, 32, 2, 0, 448));
  EXPECT_TRUE(shows("battle_bg/panel_light.bmp", 20, 32, 32, 11 + 2, 117, 448));
}

TEST_F(BattlePanelTest, WindBarRunsFromTheMiddleTowardTheWind) {
  const std::uint16_t red = Rgb565(255, 0, 0);
  Wind = -12;
  Frame();
  EXPECT_EQ(platform::test::BackBufferPixel(62, 471), red);
  EXPECT_EQ(platform::test::BackBufferPixel(72, 472), red);
  EXPECT_NE(platform::test::BackBufferPixel(80, 471), red);
  Wind = 12;
  Frame();
  EXPECT_EQ(platform::test::BackBufferPixel(76, 471), red);
  EXPECT_EQ(platform::test::BackBufferPixel(84, 472), red);
  EXPECT_NE(platform::test::BackBufferPixel(65, 471), red);
  Wind = 0;
  Frame();
  for (int x = 40; x < 110; ++x) EXPECT_NE(platform::test::BackBufferPixel(x, 471), red) << x;
}

TEST_F(BattlePanelTest, HelpLabelsWhileTheRightButtonIsHeld) {
  platform::test::InjectMouseButton(SDL_BUTTON_RIGHT, true, 600, 150);
  Frame();
  const struct {
    int cell, x, y;
  } labels[] = {{2, 96, 320}, {3, 248, 336}, {4, 464, 336}, {0, 0, 399}, {1, 144, 416}, {5, 464, 416}};
  for (const auto& l : labels) {
    EXPECT_EQ(DominantScreenColour(l.x, l.y, 120, 64), MemberCellColour("help/help.bmp", 5, 120, 64, l.cell))
        << "label " << l.cell;
  }
  platform::test::InjectMouseButton(SDL_BUTTON_RIGHT, false, 600, 150);
  Frame();
  EXPECT_NE(DominantScreenColour(96, 320, 120, 64), MemberCellColour("help/help.bmp", 5, 120, 64, 2));
}

// Past the deadline a charging tank or a flying shot keeps the turn: the
// seconds stand at 0 for two seconds, then go -1, -2, ..., each change
// costing 10 delay; the clock shows 0. Once the shot is over the turn passes.
class TurnClockPastDeadlineTest : public BattlePanelTest, public ::testing::WithParamInterface<int> {};

TEST_P(TurnClockPastDeadlineTest, KeepsTheTurnAndGoesOnCosting) {
  Tanks[0].state = GetParam();
  const int delay0 = Tanks[0].delay;
  std::vector<int> seconds{TurnSeconds};
  std::vector<int> frames_at{0};
  int changes = 0;
  for (int frame = 0; frame < 25 * 1000 / 33; ++frame) {
    Frame();
    ASSERT_EQ(CurrentTank, 0) << "frame " << frame;
    if (TurnSeconds != seconds.back()) {
      ++changes;
      seconds.push_back(TurnSeconds);
      frames_at.push_back(frame);
    }
    ASSERT_EQ(Tanks[0].delay, delay0 + 10 * changes);
  }
  std::vector<int> expected;
  for (int s = 20; s >= -3; --s) expected.push_back(s);
  EXPECT_EQ(seconds, expected);
  // The zero lasts two seconds, -1 one.
  const std::size_t zero = 20;  // seconds[20] is 0
  EXPECT_NEAR(frames_at[zero + 1] - frames_at[zero], 2000 / 33, 1);
  EXPECT_NEAR(frames_at[zero + 2] - frames_at[zero + 1], 1000 / 33, 1);
  ExpectReadout("turn clock", "battle_bg/panel_C04.bmp", 10, 10, 16, 32, 575, 16, 422, {-1, -1, 0});

  Tanks[0].state = 1;  // the shot is over
  Frame();
  EXPECT_EQ(TurnSeconds, 20) << "the turn passed";
  EXPECT_EQ(Tanks[0].moveLeft, Tanks[0].moveMax);
}

INSTANTIATE_TEST_SUITE_P(States, TurnClockPastDeadlineTest, ::testing::Values(3, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == 3 ? "Charging" : "InFlight");
                         });

// With movies on, the battle's first transformation queues the character's
// movie instead of the voice and effect; the next ones play the voice and
// show the effect. Back to normal mode always does.
TEST_F(BattlePanelTest, FirstTransformationWithTheMovieThenWithVoiceAndEffect) {
  Tank& t = Tanks[0];
  Tap(SDL_SCANCODE_F4);
  ASSERT_NE(QueuedMovie, nullptr);
  EXPECT_STREQ(QueuedMovie, "data/mov/tovak_01.mpg");
  EXPECT_EQ(TransformMovieShown, 1);
  EXPECT_EQ(t.special, 1);
  EXPECT_EQ(t.moveMax, t.moveSpecial);
  EXPECT_EQ(TransformEffect.x, -1) << "no effect";
  EXPECT_FALSE(Sounding(SoundTable[kSoundTransformedMode])) << "no voice";
  QueuedMovie = nullptr;  // the battle plays and clears it at the end of the frame

  Tap(SDL_SCANCODE_F3);
  EXPECT_EQ(t.special, 0);
  EXPECT_EQ(t.moveMax, t.moveNormal);
  EXPECT_TRUE(Sounding(SoundTable[kSoundNormalMode]));
  EXPECT_EQ(TransformEffect.x, t.x);
  EXPECT_EQ(TransformEffect.y, t.y - 52);
  EXPECT_EQ(TransformEffect.frame, 0);

  for (int i = 0; i < 30; ++i) Frame();  // F4's guard runs down
  TransformEffect = EffectRecord{-1, -1, 0};
  StopGSound(-1);
  Tap(SDL_SCANCODE_F4);
  EXPECT_EQ(t.special, 1);
  EXPECT_EQ(QueuedMovie, nullptr) << "one movie a battle";
  EXPECT_TRUE(Sounding(SoundTable[kSoundTransformedMode]));
  EXPECT_EQ(TransformEffect.y, t.y - 52);
}

TEST_F(BattlePanelTest, EachCharacterHasItsTransformationMovie) {
  const char* const movies[kCharacterTypeCount] = {"data/mov/tovak_01.mpg", "data/mov/tovak_02.mpg",
                                                   "data/mov/tovak_03.mpg", "data/mov/tovak_04.mpg"};
  for (int character = 0; character < kCharacterTypeCount; ++character) {
    CurrentCharacter = character;
    TransformMovieShown = 0;  // as at a battle's set-up
    Tanks[0].special = 0;
    Tap(SDL_SCANCODE_F4);
    ASSERT_NE(QueuedMovie, nullptr) << "type " << character;
    EXPECT_STREQ(QueuedMovie, movies[character]);
    QueuedMovie = nullptr;
    for (int i = 0; i < 30; ++i) Frame();
  }
}

TEST_F(BattlePanelTest, WithMoviesOffEveryTransformationHasVoiceAndEffect) {
  GameOptions.movieOff = 1;
  Tap(SDL_SCANCODE_F4);
  EXPECT_EQ(QueuedMovie, nullptr);
  EXPECT_EQ(TransformMovieShown, 0);
  EXPECT_EQ(Tanks[0].special, 1);
  EXPECT_TRUE(Sounding(SoundTable[kSoundTransformedMode]));
  EXPECT_EQ(TransformEffect.x, Tanks[0].x);
  EXPECT_EQ(TransformEffect.y, Tanks[0].y - 52);
}

// SysRq held: each frame writes the screen as drawn so far to
// "screen.bmp" in the working directory.
TEST_F(BattlePanelTest, SysRqWritesTheScreenIntoTheWorkingDirectory) {
  const std::string path = Directory() + "/screen.bmp";
  struct stat info {};
  Frame();
  EXPECT_NE(stat(path.c_str(), &info), 0) << "nothing without the key";
  Press(SDL_SCANCODE_PRINTSCREEN);
  Frame();
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << "no screen.bmp";
  const std::vector<unsigned char> bmp((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bmp.size(), 54u + 640u * 480u * 3u);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  // The shot-limit box of the panel, at the same place in the picture
  // (rows bottom-up, blue-green-red).
  const int x = 300;
  const int y = 40;
  const std::size_t at = 54 + static_cast<std::size_t>(479 - y) * 640 * 3 + static_cast<std::size_t>(x) * 3;
  EXPECT_EQ(Rgb565(bmp[at + 2], bmp[at + 1], bmp[at]), platform::test::BackBufferPixel(x, y));
  Release(SDL_SCANCODE_PRINTSCREEN);
  Frame();
  ASSERT_EQ(unlink(path.c_str()), 0);
  Frame();
  EXPECT_NE(stat(path.c_str(), &info), 0) << "the key was let go";
}

// The whole battle: the first transformation's movie plays at the end of
// the frame, and for 14 frames after it the player's pad word is cleared.
TEST_F(BattleSceneTest, TheTransformationMoviePlaysAndThePadStaysClearFor14Frames) {
  platform::test::SkipDrawing(true);
  int pressed_at = -1;
  int movie_at = -1;
  std::uint32_t last_ms = 0;
  int pad_seen_at = -1;
  int key_down_at = -1;
  const int result = Battle(0, [&] {
    const std::uint32_t now = platform::NowMs();
    if (pressed_at == -1 && PlayerReady()) {
      Press(SDL_SCANCODE_F4);
      pressed_at = FrameCount;
    } else if (pressed_at != -1 && movie_at == -1) {
      Release(SDL_SCANCODE_F4);
      if (Tanks[0].special == 1) {
        movie_at = FrameCount;
        EXPECT_EQ(QueuedMovie, nullptr) << "played and cleared";
        EXPECT_EQ(MovieInputGuard, 15);
        EXPECT_GE(now - last_ms, 1000u) << "the movie took its time";
        EXPECT_EQ(TransformEffect.x, -1);
        Press(SDL_SCANCODE_Z);
      }
    } else if (movie_at != -1) {
      if (key_down_at == -1 && (platform::GetPadState() & platform::kPadButton1) != 0) key_down_at = FrameCount;
      if (pad_seen_at == -1 && (GInputState.padWord & platform::kPadButton1) != 0) {
        pad_seen_at = FrameCount;
        platform::test::InjectWindowClose();
      }
    }
    last_ms = now;
  });
  EXPECT_EQ(result, 0);
  ASSERT_NE(movie_at, -1);
  EXPECT_EQ(key_down_at, movie_at + 1) << "held from the next pump on, read by the frame after";
  EXPECT_EQ(pad_seen_at, movie_at + 15) << "the guard of 15 clears the pad on 14 frames";
}

}  // namespace
