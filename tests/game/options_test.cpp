// The title's options page: its radio buttons as the options stand, sound
// off and on, the window switch, and which way of leaving writes the save.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "game/main/save_data.h"
#include "game/scenes/title_menu.h"
#include "media/game_links.h"
#include "media/sound_slots.h"
#include "platform/input_mouse.h"
#include "platform/input_test_seams.h"
#include "platform/library.h"
#include "platform/test_seams.h"
#include "title_fixture.h"

namespace {

// The six radio buttons: place, width and the sheet cell they show when off.
struct Radio {
  // Both cell numbers count within the sheet that modeSheet picks: bottun2.bmp with cells 104
  // wide, or bottun.bmp with cells 80 wide.
  int x, y, w, offCell, onCell;
  bool modeSheet;
};
// The order matters: radios 2n and 2n + 1 belong to option n (sound, movies, window mode), and the
// odd one of a pair is lit when that option is 1. Radio 3, for instance, is movies off.
const Radio kRadios[6] = {
    {336, 136, 80, 0, 4, false}, {432, 136, 80, 1, 5, false}, {336, 232, 80, 2, 6, false},
    {432, 232, 80, 3, 7, false}, {312, 328, 104, 0, 2, true}, {432, 328, 104, 1, 3, true},
};
constexpr int kSoundOn = 0, kSoundOff = 1, kMoviesOff = 3, kWindow = 4, kFullScreen = 5;

std::uint16_t RadioColour(const Radio& r, bool on) {
  return r.modeSheet ? MemberCellColour("option/bottun2.bmp", 2, 104, 24, on ? r.onCell : r.offCell)
                     : MemberCellColour("option/bottun.bmp", 4, 80, 24, on ? r.onCell : r.offCell);
}

// The helpers only add steps to the script; the steps run later, inside RunTitleMenu. So each test
// lines up its whole visit, the way out included, before it calls the menu, and reads what the
// steps captured once the menu has returned.
class OptionsTest : public TitleTest {
 protected:
  // Opens the options page with the mouse resting where no button is.
  static ScreenScript& OpenOptions(ScreenScript& script) {
    return script.Wait(20).Click(kButtonX, kOptionsY).Then([] { platform::test::InjectMouseMotion(20, 460); })
        .Wait(kPageChange);
  }
  static ScreenScript& ClickRadio(ScreenScript& script, int radio) {
    const Radio& r = kRadios[radio];
    // Clicks the middle of the 24-pixel-high button, (472, 244) for kMoviesOff, then takes the
    // pointer away so that it does not rest on the radio while the screen is read.
    return script.Click(r.x + r.w / 2, r.y + 12).Then([] { platform::test::InjectMouseMotion(20, 460); }).Wait(2);
  }
  // Leaves with Esc to the main page, and quits there.
  static ScreenScript& EscTwice(ScreenScript& script) {
    return script.Tap(SDL_SCANCODE_ESCAPE).Wait(kPageChange).Tap(SDL_SCANCODE_ESCAPE);
  }
  // Clicks the screen pixel (x, y) whatever the window's scale and
  // letterbox, which two probes of the pointer find first.
  static void ClickScaled(ScreenScript& script, int x, int y) {
    struct Probe {
      int x1, y1, x2, y2, wx, wy;
    };
    // ClickScaled returns before any of its steps run, so the steps share the probe through a
    // counted pointer instead of referring to a local.
    auto p = std::make_shared<Probe>();
    script.Then([] { platform::test::InjectMouseMotion(200, 150); })
        .Then([p] {
          platform::GetMousePosition(&p->x1, &p->y1);
          platform::test::InjectMouseMotion(600, 450);
        })
        .Then([p, x, y] {
          platform::GetMousePosition(&p->x2, &p->y2);
          // Window units per screen pixel, from two window points 400 apart across and 300 down.
          // If (200, 150) reads as (100, 75) and (600, 450) as (300, 225), both scales are 2, and
          // screen x 364 lies at window x 200 + (364 - 100) * 2 = 728. Measuring from the first
          // probe takes in the letterbox offset as well.
          const double scale_x = 400.0 / (p->x2 - p->x1);
          const double scale_y = 300.0 / (p->y2 - p->y1);
          p->wx = static_cast<int>(200 + (x - p->x1) * scale_x);
          p->wy = static_cast<int>(150 + (y - p->y1) * scale_y);
          platform::test::InjectMouseMotion(p->wx, p->wy);
          platform::test::InjectMouseButton(SDL_BUTTON_LEFT, true, p->wx, p->wy);
        })
        .Then([p] { platform::test::InjectMouseButton(SDL_BUTTON_LEFT, false, p->wx, p->wy); });
  }
  bool SaveFileExists() const {
    struct stat status;
    return stat((Directory() + "/save.dat").c_str(), &status) == 0;
  }
};

TEST_F(OptionsTest, RadiosOpenAsTheOptionsStand) {
  const GameOptionsRecord cases[] = {{0, 0, 0}, {1, 1, 1}, {0, 1, 0}, {1, 0, 1}};
  for (const GameOptionsRecord& options : cases) {
    SCOPED_TRACE(::testing::Message() << options.soundOff << options.movieOff << options.fullScreen);
    GameOptions = options;
    ScreenScript script;
    std::vector<std::uint16_t> shown;
    OpenOptions(script).Then([&] {
      for (const Radio& r : kRadios) shown.push_back(DominantScreenColour(r.x, r.y, r.w, 24));
    });
    // The click is on the back button, which leads to the main page; Esc there ends the menu.
    script.Click(576, 464).Wait(kPageChange).Tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(RunTitleMenu(), -1);
    ASSERT_EQ(shown.size(), 6u);
    // With options 0, 1, 0 the lit radios are 0, 3 and 4: for each i, on[i / 2] is compared with i
    // % 2.
    const int on[3] = {options.soundOff, options.movieOff, options.fullScreen};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(shown[i], RadioColour(kRadios[i], on[i / 2] == i % 2)) << "radio " << i;
  }
  EXPECT_FALSE(SaveFileExists()) << "the back button wrote the save data";
}

TEST_F(OptionsTest, SoundOffStopsEverythingAndSoundOnRestartsTheSong) {
  SoundTable[9] = LoadGSound("wav/select_03.wav");
  ScreenScript script;
  // Each flag starts at the value that fails its check, so a step that never ran cannot pass
  // unnoticed.
  bool music_before = false, music_off = true, loop_off = true, music_on = false;
  OpenOptions(script).Then([&] {
    music_before = Mix_PlayingMusic() == 1;
    // Looped, so that the sound cannot have ended by itself before the sound-off radio is clicked.
    PlayGSound(SoundTable[9], kGSoundLoop);
  });
  ClickRadio(script, kSoundOff).Then([&] {
    music_off = Mix_PlayingMusic() == 1;
    loop_off = Sounding(9);
  });
  ClickRadio(script, kSoundOn).Then([&] { music_on = Mix_PlayingMusic() == 1; });
  EscTwice(script);
  EXPECT_EQ(RunTitleMenu(), -1);
  EXPECT_TRUE(music_before);
  EXPECT_FALSE(music_off);
  EXPECT_FALSE(loop_off);
  EXPECT_TRUE(music_on);
  EXPECT_EQ(GameOptions.soundOff, 0);
}

// Switching to full screen and back rebuilds every picture; the page looks
// the same afterwards.
TEST_F(OptionsTest, WindowModeSwitchesAndThePageStaysAsItWas) {
  ScreenScript script;
  std::vector<std::uint16_t> before, after;
  int mode_full = -1, mode_window = -1;
  OpenOptions(script).Then([&] { before = platform::test::BackBufferCopy(); });
  ClickRadio(script, kFullScreen).Then([&] { mode_full = platform::GetWindowMode(); });
  // ClickRadio passes screen pixels straight on as window positions, which need not match in full
  // screen, so this click is converted first.
  ClickScaled(script, kRadios[kWindow].x + 52, kRadios[kWindow].y + 12);
  // The pointer returns to where it rested for the first copy, since the two screens are compared
  // whole.
  script.Then([] { platform::test::InjectMouseMotion(20, 460); }).Wait(2).Then([&] {
    mode_window = platform::GetWindowMode();
    after = platform::test::BackBufferCopy();
  });
  EscTwice(script);
  EXPECT_EQ(RunTitleMenu(), -1);
  EXPECT_EQ(mode_full, 0);
  EXPECT_EQ(mode_window, 1);
  EXPECT_EQ(GameOptions.fullScreen, 0);
  // Two empty copies would compare equal and prove nothing.
  ASSERT_FALSE(before.empty());
  EXPECT_TRUE(before == after) << "the page changed over the switch";
}

TEST_F(OptionsTest, EscWritesTheOptionsAndTheBackButtonDoesNot) {
  {
    ScreenScript script;
    ClickRadio(OpenOptions(script), kMoviesOff).Click(576, 464).Wait(kPageChange).Tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(RunTitleMenu(), -1);
    // The click has changed the option in memory, even though leaving by the back button saved
    // nothing.
    EXPECT_EQ(GameOptions.movieOff, 1);
    EXPECT_FALSE(SaveFileExists());
  }
  // Sound off is set beforehand and movies off is clicked, so the saved bytes must hold both an
  // option the page left alone and one it changed.
  GameOptions = {1, 0, 0};
  ScreenScript script;
  ClickRadio(OpenOptions(script), kMoviesOff);
  EscTwice(script);
  EXPECT_EQ(RunTitleMenu(), -1);
  std::ifstream file(Directory() + "/save.dat", std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 384u);
  // The three options lie from byte 228 as 32-bit integers, low byte first: sound off 1, movies
  // off 1, full screen 0.
  const std::vector<unsigned char> options(bytes.begin() + 228, bytes.begin() + 240);
  EXPECT_EQ(options, (std::vector<unsigned char>{1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
