/*
 * Turns a table of six radio buttons into the options page and applies a click at once to
 * GameOptions and, where needed, to the sound or the window. Clicks arrive as button ids, which
 * run in table order from kSoundOnId. Opening adds buttons without resetting earlier ones, so the
 * caller resets them first. The pictures stay loaded between openings until FreeOptionsPage.
 */
#include "game/scenes/options.h"

#include "game/scenes/back_button.h"
#include "game/scenes/menu_images.h"
#include "media/buttons.h"
#include "media/game_links.h"
#include "media/image_slots.h"
#include "media/music.h"
#include "media/sound_slots.h"
#include "platform/library.h"

namespace {

constexpr int kSoundOnId = 6;
constexpr int kSoundOffId = 7;
constexpr int kMovieOnId = 8;
constexpr int kMovieOffId = 9;
constexpr int kWindowId = 10;
constexpr int kFullScreenId = 11;
constexpr int kRadioCount = 6;

struct OptionsImages {
  bool loaded;
  int background;
  int buttons;      // sound and movie radios
  int modeButtons;  // window and full-screen radios
  int back;
};

OptionsImages g_images = {false, -1, -1, -1, -1};
// The button slot of each radio, by id - kSoundOnId.
int g_radios[kRadioCount];

struct RadioButton {
  int x, y, w;
  int normal, pressed;  // pressed also serves as the hover and selected frame
  int group;
  bool modeSheet;
};

// Rows stand in id order, two per group. The pressed cell lies right below the normal one: 4
// further on in the sheet of four across, 2 further on in the mode sheet of two across.
constexpr RadioButton kRadios[kRadioCount] = {
    {336, 136, 80, 0, 4, 0, false}, {432, 136, 80, 1, 5, 0, false}, {336, 232, 80, 2, 6, 1, false},
    {432, 232, 80, 3, 7, 1, false}, {312, 328, 104, 0, 2, 2, true}, {432, 328, 104, 1, 3, 2, true},
};

// Selects the radio of value (0 or 1) in the pair that starts at first_id.
void SelectRadio(int first_id, int value) {
  // For the movie pair and value 1 the index is 8 + 1 - 6 = 3, the movie-off radio. Another value
  // selects neither, which keeps a bad setting from indexing outside the array.
  if (value == 0 || value == 1) SetButtonState(g_radios[first_id + value - kSoundOnId], kButtonSelected);
}

}  // namespace

void OpenOptionsPage() {
  if (!g_images.loaded) {
    g_images.background = LoadMenuImage("option/bg.bmp");
    g_images.buttons = LoadMenuSheet("option/bottun.bmp", 8, 4, 2, 80, 24);
    g_images.modeButtons = LoadMenuSheet("option/bottun2.bmp", 4, 2, 2, 104, 24);
    g_images.back = LoadMenuSheet("option/modoru.bmp", 3, 3, 1, 96, 32);
    // Set even if a picture failed to load, so a failed one is not tried again until
    // FreeOptionsPage has run.
    g_images.loaded = true;
  }
  for (int i = 0; i < kRadioCount; ++i) {
    const RadioButton& r = kRadios[i];
    g_radios[i] = CreateButton(kButtonRadioPlain, r.x, r.y, r.w, 24, kSoundOnId + i,
                               r.modeSheet ? g_images.modeButtons : g_images.buttons, r.normal, r.pressed, r.pressed,
                               r.pressed, r.group);
  }
  CreateBackButton(528, g_images.back);
  SelectRadio(kSoundOnId, GameOptions.soundOff);
  SelectRadio(kMovieOnId, GameOptions.movieOff);
  SelectRadio(kWindowId, GameOptions.fullScreen);
}

void DrawOptionsPage() { DrawGImage(0, 0, g_images.background, 0); }

void ActOnOptionButton(int id) {
  switch (id) {
    case kSoundOnId:
      GameOptions.soundOff = 0;
      PlayGMusic(nullptr, 1);
      break;
    case kSoundOffId:
      GameOptions.soundOff = 1;
      StopGMusic();
      StopGSound(-1);
      break;
    case kMovieOnId:
      GameOptions.movieOff = 0;
      break;
    case kMovieOffId:
      GameOptions.movieOff = 1;
      break;
    case kWindowId:
      GameOptions.fullScreen = 0;
      // The argument is 1 for a window, the reverse of fullScreen.
      platform::ChangeWindowMode(1);
      RestoreGScreen();
      break;
    case kFullScreenId:
      GameOptions.fullScreen = 1;
      platform::ChangeWindowMode(0);
      RestoreGScreen();
      break;
    default:
      break;
  }
}

void FreeOptionsPage() {
  FreeMenuImage(g_images.background);
  FreeMenuImage(g_images.buttons);
  FreeMenuImage(g_images.modeButtons);
  FreeMenuImage(g_images.back);
  g_images.loaded = false;
}
