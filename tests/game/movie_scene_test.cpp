// The full-screen movie player over the generated opening movie: played to
// its end, skipped by a pad key or Return with and without the fade-out,
// missing, and closed.
#include "game/scenes/movie_scene.h"

#include <gtest/gtest.h>

#include "game_data_fixture.h"
#include "media/fade.h"
#include "media/image_slots.h"
#include "platform/color.h"
#include "platform/input_test_seams.h"
#include "platform/input_text.h"
#include "platform/messages.h"
#include "platform/shapes.h"
#include "platform/test_seams.h"
#include "screen_script_fixture.h"
#include "tests/support/test_images.h"

namespace {

constexpr const char* kOpening = "data/mov/OP_02.mpg";

class MovieSceneTest : public GameDataTest {
 protected:
  // Plays the movie with the window switch allowed, over a screen of one
  // colour, and checks that the switch is allowed again and no typed
  // character is left afterwards.
  int Play(const char* path, int skip, int fade) {
    SetGScreenSwitch(1);
    platform::DrawBox(0, 0, 640, 480, platform::GetColor(248, 0, 248), 1);
    const int result = PlayMovieScene(path, skip, fade);
    EXPECT_EQ(SetGScreenSwitch(1), 1) << "the switch setting was not restored";
    EXPECT_EQ(platform::TakeTypedChar(), 0);
    return result;
  }
};

// The opening's sky, as the movie's encoder leaves it in RGB565.
bool NearSky(std::uint16_t pixel) {
  const int r = (pixel >> 11) << 3;
  const int g = (pixel >> 5 & 0x3F) << 2;
  const int b = (pixel & 0x1F) << 3;
  return std::abs(r - 72) <= 24 && std::abs(g - 120) <= 24 && std::abs(b - 200) <= 24;
}

TEST_F(MovieSceneTest, PlaysToItsEndOverTheScreenButItsLastColumnAndRow) {
  ScreenScript script;
  std::uint16_t sky = 0;
  std::uint16_t right_column = 0;
  std::uint16_t bottom_row = 0;
  script.Wait(10).Then([&] {
    sky = DominantScreenColour(0, 0, 638, 60);
    right_column = platform::test::BackBufferPixel(639, 10);
    bottom_row = platform::test::BackBufferPixel(10, 479);
  });
  EXPECT_EQ(Play(kOpening, 1, 1), 1);
  EXPECT_TRUE(NearSky(sky)) << std::hex << sky;
  EXPECT_EQ(right_column, Rgb565(248, 0, 248));
  EXPECT_EQ(bottom_row, Rgb565(248, 0, 248));
  // Four seconds of movie at 10 ms a frame.
  EXPECT_GE(script.Frames(), 350);
  EXPECT_LE(script.Frames(), 450);
}

struct SkipCase {
  const char* name;
  SDL_Scancode key;
  int fade;
  int framesAfterSkip;  // frames shown after the one that saw the key go down
  int fadeMode;         // afterwards
};

class MovieSkipTest : public MovieSceneTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(MovieSkipTest, EndsInTheSkipFrameOrOneFrameLaterDarkening) {
  const SkipCase& c = GetParam();
  ScreenScript script;
  script.Wait(20).Then([&] { platform::test::InjectKey(c.key, true); });
  EXPECT_EQ(Play(kOpening, 1, c.fade), 1);
  EXPECT_EQ(script.FramesAfterSteps(), c.framesAfterSkip);
  EXPECT_EQ(GetFadeMode(), c.fadeMode);
  platform::test::InjectKey(c.key, false);
  platform::ProcessMessages();
}

INSTANTIATE_TEST_SUITE_P(Keys, MovieSkipTest,
                         ::testing::Values(SkipCase{"PadButtonZ", SDL_SCANCODE_Z, 0, 0, 0},
                                           SkipCase{"Return", SDL_SCANCODE_RETURN, 0, 0, 0},
                                           SkipCase{"PadDownWithFade", SDL_SCANCODE_DOWN, 1, 1, 1},
                                           SkipCase{"ReturnWithFade", SDL_SCANCODE_RETURN, 1, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovieSceneTest, KeysDoNotSkipWithoutTheSkipFlag) {
  ScreenScript script;
  script.Wait(20).Then([] { platform::test::InjectKey(SDL_SCANCODE_RETURN, true); });
  EXPECT_EQ(Play(kOpening, 0, 1), 1);
  EXPECT_GE(script.FramesAfterSteps(), 300);
  platform::test::InjectKey(SDL_SCANCODE_RETURN, false);
  platform::ProcessMessages();
}

TEST_F(MovieSceneTest, AMissingMovieEndsAtOnceShowingNothing) {
  ScreenScript script;
  EXPECT_EQ(Play("data/mov/none.mpg", 1, 1), 1);
  EXPECT_EQ(script.Frames(), 0);
}

TEST_F(MovieSceneTest, AClosedWindowEndsIt) {
  ScreenScript script;
  script.Wait(5).Close();
  EXPECT_EQ(Play(kOpening, 1, 1), -99);
  EXPECT_EQ(script.FramesAfterSteps(), 0);
}

}  // namespace
