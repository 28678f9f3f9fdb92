// The title's main page: its art sets, new game, quit, a close, the disabled
// buttons without save data, the link page, and choices during a fade-out.
#include "game/scenes/title_menu.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/main/save_data.h"
#include "media/buttons.h"
#include "media/image_slots.h"
#include "platform/input_test_seams.h"
#include "platform/system_test_seams.h"
#include "title_fixture.h"

namespace {

// The sum of an RGB565 pixel's channels, each on a scale of 0..31.
int Lightness(std::uint16_t pixel) { return (pixel >> 11) + (pixel >> 6 & 0x1F) + (pixel & 0x1F); }

struct ArtCase {
  const char* name;
  int otherProductFound;
  int allCleared;
  bool otherProductInstalled;  // the machine setting names a non-empty file
  const char* background;
  const char* buttons;
};

// Gives the case's name when a failure prints the parameter; without it GoogleTest would print raw
// bytes.
void PrintTo(const ArtCase& c, std::ostream* os) { *os << c.name; }

class TitleArtTest : public TitleTest, public ::testing::WithParamInterface<ArtCase> {};

TEST_P(TitleArtTest, ShowsTheArtSetOfTheFlags) {
  const ArtCase& c = GetParam();
  // Both flags must stand before RunTitleMenu starts. The script below is prepared beforehand too
  // and plays while the menu runs.
  OtherProductFound = c.otherProductFound;
  AllCleared = c.allCleared;
  if (c.otherProductInstalled) {
    std::ofstream(Directory() + "/marrow.exe") << "MZ";
    SetOtherProductPath(Directory() + "/marrow.exe");
  }
  ScreenScript script;
  std::uint16_t background = 0;
  std::uint16_t new_game = 0;
  // By frame 20 the fade-in is over, so the colours can be compared with those of the files
  // themselves. The new-game area is 272 by 48 around (504, 40).
  script.Wait(20).Then([&] {
    background = ShownTitleBackground();
    new_game = DominantScreenColour(368, 16, 272, 48);
  });
  script.Tap(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(RunTitleMenu(), -1);
  EXPECT_EQ(background, MemberColour(c.background));
  EXPECT_EQ(new_game, MemberCellColour(c.buttons, 2, 272, 48, 1));
  // Once found, the other product is not looked for again.
  EXPECT_EQ(OtherProductFound, c.otherProductFound == 1 || c.otherProductInstalled ? 1 : 0);
}

// OtherProductFoundNow and BothFlags have allCleared set as well and still expect the third art
// set: a found product outranks cleared stages.
INSTANTIATE_TEST_SUITE_P(
    Flags, TitleArtTest,
    ::testing::Values(ArtCase{"Plain", 0, 0, false, "title/bg.bmp", "title/button.bmp"},
                      ArtCase{"AllCleared", 0, 1, false, "title/bg2.bmp", "title/button2.bmp"},
                      ArtCase{"OtherProductFoundBefore", 1, 0, false, "title/bg2_b.bmp", "title/button3.bmp"},
                      ArtCase{"OtherProductFoundNow", 0, 1, true, "title/bg2_b.bmp", "title/button3.bmp"},
                      ArtCase{"BothFlags", 1, 1, false, "title/bg2_b.bmp", "title/button3.bmp"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TitleTest, NewGameFadesOutAndLeavesTheMusicPlaying) {
  // A free slot is asked for before and after the menu; getting the same one again means the title
  // gave back the image slots it took.
  const int first_free = AllocGImageSlot();
  ScreenScript script;
  std::uint16_t before = 0;
  std::uint16_t darker = 0;
  // Six frames after the click the fade-out is still under way, so the second sample is darker
  // without being the end.
  script.Wait(20).Then([&] { before = ShownTitleBackground(); }).Click(kButtonX, kNewGameY).Wait(6).Then([&] {
    darker = ShownTitleBackground();
  });
  EXPECT_EQ(RunTitleMenu(), 1);
  EXPECT_LT(Lightness(darker), Lightness(before));
  EXPECT_GE(script.FramesAfterSteps(), 4);  // the rest of the fade-out
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(AllocGImageSlot(), first_free);
  // Button 0 is free again, so the title has removed its buttons.
  EXPECT_EQ(CreateButton(kButtonPush, 0, 0, 1, 1, 5, -1, -1, -1, -1, -1, 0), 0);
}

TEST_F(TitleTest, EscQuitsAndAClosedWindowQuitsEvenAfterAChoice) {
  {
    ScreenScript script;
    script.Wait(3).Tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(RunTitleMenu(), -1);
    EXPECT_GE(script.FramesAfterSteps(), 10);  // it faded out first
  }
  {
    ScreenScript script;
    script.Wait(3).Close();
    EXPECT_EQ(RunTitleMenu(), -1);
    // A close skips the fade-out: no frame follows the last step.
    EXPECT_EQ(script.FramesAfterSteps(), 0);
  }
}

TEST_F(TitleTest, AClosedWindowDuringTheFadeOutOfANewGameQuits) {
  ScreenScript script;
  // The click has already chosen result 1; the close three frames into the fade-out replaces it
  // with -1.
  script.Wait(20).Click(kButtonX, kNewGameY).Wait(3).Close();
  EXPECT_EQ(RunTitleMenu(), -1);
}

// Without a finished stage the continue and results buttons only refuse.
TEST_F(TitleTest, WithoutSaveDataContinueAndResultsOnlyRefuse) {
  for (int y : {kContinueY, kResultsY}) {
    SCOPED_TRACE(y);
    ScreenScript script;
    bool refused = false;
    std::uint16_t after = 0;
    script.Wait(20)
        .Then([&] {
          // The press and the release are separate steps because the refusal sounds on the press;
          // the release must then not go through as a click.
          platform::test::InjectMouseMotion(kButtonX, y);
          platform::test::InjectMouseButton(SDL_BUTTON_LEFT, true, kButtonX, y);
        })
        .Then([&] {
          refused = Sounding(10);
          platform::test::InjectMouseButton(SDL_BUTTON_LEFT, false, kButtonX, y);
        })
        .Wait(kPageChange)
        .Then([&] { after = ShownTitleBackground(); })
        .Tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(RunTitleMenu(), -1);
    EXPECT_TRUE(refused);
    EXPECT_FALSE(Sounding(8)) << "a click went through";
    // Had a page opened, the colour read a full page change later would be that page's, and a
    // single Esc would lead back to the title rather than quit.
    EXPECT_EQ(after, MemberColour("title/bg.bmp"));
  }
}

TEST_F(TitleTest, TheLinkOpensThePageAndTheTitleStays) {
  platform::test::RecordShellOpens(true);
  ScreenScript script;
  std::uint16_t after = 0;
  script.Wait(20).Click(kButtonX, kLinkY).Wait(kPageChange).Then([&] { after = ShownTitleBackground(); });
  script.Tap(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(RunTitleMenu(), -1);
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // Exactly one command is expected, with the page's path made absolute from the working
  // directory.
  const std::vector<std::vector<std::string>> expected = {{"xdg-open", std::string(cwd) + "/data/kame2go/kame2go.html"}};
  EXPECT_EQ(platform::test::TakeShellOpens(), expected);
  platform::test::RecordShellOpens(false);
  EXPECT_EQ(after, MemberColour("title/bg.bmp"));
}

// Choices still count while the title fades out: the options open over a
// chosen new game, which Esc on the main page then starts.
TEST_F(TitleTest, ChoicesDuringAFadeOutKeepTheEarlierResult) {
  ScreenScript script;
  std::uint16_t page = 0;
  // The second click follows at once, while the title still fades. The first Esc closes the
  // options; the second would give -1 on its own, but the earlier 1 stands.
  script.Wait(20).Click(kButtonX, kNewGameY).Click(kButtonX, kOptionsY).Wait(kPageChange).Then([&] {
    page = DominantScreenColour(0, 0, 640, 120);
  });
  script.Tap(SDL_SCANCODE_ESCAPE).Wait(kPageChange).Tap(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(RunTitleMenu(), 1);
  EXPECT_EQ(page, MemberColour("option/bg.bmp"));
}

}  // namespace
