/*
 * Drives the character page and the garage as one loop over a small state machine, with a fade
 * between the two. A pass builds the page if needed, draws the background, handles a finished
 * fade, reads input, draws the buttons and then acts on the input. Choices do not switch screens
 * themselves: they set leaving, and the switch or the exit follows once the fade has reached
 * brightness 0. The Screen object carries this state between passes, including the images, which
 * stay loaded across garage visits.
 */
#include "game/scenes/character_select.h"

#include <string>

#include "game/battle/stage_info.h"
#include "game/main/pass_level_tier.h"
#include "game/main/screen_trace.h"
#include "game/scenes/exit_dialog.h"
#include "game/scenes/garage.h"
#include "game/scenes/menu_images.h"
#include "game/scenes/pass_code_panel.h"
#include "game/scenes/stage_strings.h"
#include "media/buttons.h"
#include "media/fade.h"
#include "media/image_slots.h"
#include "media/music.h"
#include "platform/clock.h"
#include "platform/input_text.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/screen.h"

namespace {

constexpr int kFromGameArchive = 1;
// The colour key of the pictures drawn over others: palette index 0.
constexpr int kTransparentIndex0 = 0;

constexpr const char* kPictures[kCharacterTypeCount] = {"chr_sel/bg_blue.bmp", "chr_sel/bg_tiger.bmp",
                                                        "chr_sel/bg_dual.bmp", "chr_sel/bg_black.bmp"};
constexpr const char* kMusic = "data/wav/bgm_12.mid";
constexpr int kFourthCharacter = 3;
constexpr int kFadeStep = 20;

// Screen states.
constexpr int kBuildPage = 0;
// Also the state while the page fades out for good; that is how the loop tells an exit from a trip
// to the garage.
constexpr int kPage = 1;
constexpr int kFadingToGarage = 2;
constexpr int kGarage = 3;

// Button ids of the page; the character buttons have the ids 0..3 of their types.
constexpr int kStartButton = 4;
constexpr int kPassCodeButton = 5;
constexpr int kGarageButton = 6;
constexpr int kBackButton = 99;

// Image slots of the character page, -1 where a member failed to load.
struct PageImages {
  int background;                       // "chr_sel/bg_base.bmp"
  int pictures[kCharacterTypeCount];    // "chr_sel/bg_blue.bmp" .. by character type
  int messages[kPassMessageCount];      // "chr_sel/pass_1.bmp" .. "chr_sel/pass_9.bmp"
  int characterButtons;                 // "chr_sel/select.bmp"
  int pageButtons;                      // "chr_sel/bottun.bmp"
  int parameters;                       // "chr_sel/parameta.bmp": 4 x type + tier
  int stageNumbers;                     // "chr_sel/suuzi.bmp": by stage index
  int entryCharacters;                  // "chr_sel/PASS_MOJI.bmp"
};

struct Screen {
  int stage;
  const char* playable;
  const char* offer;  // the garage string
  int state;
  // 1 from a choice until its fade out is done; the state then decides what follows.
  int leaving;
  int result;
  int selected;
  PassCodePanel panel;
  GarageState garage;
  PageImages page;
  // Set by the first build, so a return from the garage does not load the images again.
  bool pageLoaded;
  GarageImages garageImages;
  bool garageLoaded;
  // Indexed by type, so a pass code can enable the fourth button without rebuilding the page.
  int characterButtonSlots[kCharacterTypeCount];
  int passCodeButtonSlot;
};

void LoadPageImages(PageImages* images) {
  images->background = LoadMenuImage("chr_sel/bg_base.bmp");
  for (int type = 0; type < kCharacterTypeCount; ++type) images->pictures[type] = LoadMenuImage(kPictures[type]);
  for (int n = 0; n < kPassMessageCount; ++n) {
    // The file numbers start at 1, so index 0 loads pass_1.bmp.
    images->messages[n] = LoadMenuImage(("chr_sel/pass_" + std::to_string(n + 1) + ".bmp").c_str());
  }
  images->characterButtons = LoadMenuSheet("chr_sel/select.bmp", 9, 5, 2, 72, 64);
  images->pageButtons = LoadMenuSheet("chr_sel/bottun.bmp", 12, 6, 2, 96, 32);
  images->parameters = LoadMenuSheet("chr_sel/parameta.bmp", 16, 4, 4, 248, 64);
  images->stageNumbers = LoadMenuSheet("chr_sel/suuzi.bmp", 15, 10, 2, 56, 24);
  images->entryCharacters = LoadGDivImage("chr_sel/PASS_MOJI.bmp", 38, 20, 2, 32, 32, kFromGameArchive,
                                          kTransparentIndex0);
}

void FreePageImages(PageImages* images) {
  FreeMenuImage(images->background);
  for (int& slot : images->pictures) FreeMenuImage(slot);
  for (int& slot : images->messages) FreeMenuImage(slot);
  FreeMenuImage(images->characterButtons);
  FreeMenuImage(images->pageButtons);
  FreeMenuImage(images->parameters);
  FreeMenuImage(images->stageNumbers);
  FreeMenuImage(images->entryCharacters);
}

// CurrentCharacter when the stage allows it, else the first type it allows
// (the unlock of the fourth character does not count here).
int FirstSelection(const char* playable) {
  if (IsFlagChar(playable, CurrentCharacter) == 1) return CurrentCharacter;
  for (int type = 0; type < kCharacterTypeCount; ++type) {
    if (IsFlagChar(playable, type) == 1) return type;
  }
  // Reached when the stage's string allows no type; 0 still indexes the per-type arrays validly.
  return 0;
}

// Runs on entry and again after the garage, whose buttons have replaced the page's. The buttons
// are therefore created anew and their slots stored again, while the images are reused.
void BuildPage(Screen* s) {
  if (!s->pageLoaded) {
    LoadPageImages(&s->page);
    s->pageLoaded = true;
  }
  ResetButtons();
  for (int type = 0; type < kCharacterTypeCount; ++type) {
    // The sheet has five cells a row, so type + 5 is the cell right below the normal one: type 2
    // sits at x 176 and uses cells 2 and 7.
    const int slot = CreateButton(kButtonRadio, 16 + 80 * type, 368, 72, 64, type, s->page.characterButtons, type,
                                  type + 5, type + 5, type + 5, 0);
    s->characterButtonSlots[type] = slot;
    // The unlock counts for the fourth type alone and overrides a stage string that leaves it out.
    const bool unlocked = type == kFourthCharacter && FourthCharacterUnlocked == 1;
    if (IsFlagChar(s->playable, type) == 0 && !unlocked) SetButtonState(slot, kButtonDisabled);
  }
  CreateButton(kButtonPush, 0, 448, 96, 32, kStartButton, s->page.pageButtons, 4, 8, 0, -1, 0);
  s->passCodeButtonSlot =
      CreateButton(kButtonPush, 336, 448, 96, 32, kPassCodeButton, s->page.pageButtons, 5, 9, 1, -1, 0);
  const int garage = CreateButton(kButtonPush, 440, 448, 96, 32, kGarageButton, s->page.pageButtons, 6, 10, 2, 6, 0);
  CreateButton(kButtonPush, 544, 448, 96, 32, kBackButton, s->page.pageButtons, 7, 11, 3, -1, 0);
  // The selection is kept during a garage visit, so the page comes back with the same character
  // marked.
  SetButtonState(s->characterButtonSlots[s->selected], kButtonSelected);
  if (GetTextLength(s->offer) == 0) SetButtonState(garage, kButtonDisabled);
  s->state = kPage;
}

void OpenGarageScreen(Screen* s) {
  SetFade(2, 0, kFadeStep);
  s->state = kGarage;
  // Left at 1, this would make the garage fade out again as soon as it was fully bright.
  s->leaving = 0;
  if (!s->garageLoaded) {
    LoadGarageImages(&s->garageImages);
    s->garageLoaded = true;
  }
  // The page's buttons must go first: the garage has a back button with the same id, 99, and both
  // sets would react together.
  ResetButtons();
  OpenGarage(&s->garage, s->garageImages, s->offer);
}

void DrawBackground(const Screen& s) {
  if (s.state == kPage || s.state == kFadingToGarage) {
    DrawGImage(0, 0, s.page.background, 0);
    DrawGImage(0, 0, s.page.pictures[s.selected], 0);
    // Four tiers per type: type 2 at tier 1 takes cell 4 * 2 + 1 = 9.
    DrawGDivImage(4 * s.selected + PassLevelTier(PassLevel[s.selected]), 376, 376, s.page.parameters, 0);
  } else if (s.state == kGarage) {
    DrawGImage(0, 0, s.garageImages.backgrounds[s.selected], 0);
  }
}

void AskToLeave(Screen* s) {
  if (RunExitDialog(1) < 0) {
    s->result = -1;
    s->leaving = 1;
  }
}

// message_open: whether the pass-code panel was open when this frame's input
// was read, so that the Esc that closed it does not also ask to leave.
void ActOnPage(Screen* s, int clicked, int typed, bool message_open) {
  if (clicked >= 0 && clicked < kCharacterTypeCount) {
    s->selected = clicked;
  } else if (clicked == kStartButton) {
    // The state stays kPage, so the loop ends after the fade out and the chosen type is returned.
    CurrentCharacter = s->result = s->selected;
    s->leaving = 1;
  } else if (clicked == kPassCodeButton) {
    // The loop does not update the buttons while the panel is open but still draws them, so this
    // one is put back to normal by hand.
    SetButtonState(s->passCodeButtonSlot, kButtonNormal);
    OpenPassCodePanel(&s->panel);
  } else if (clicked == kGarageButton) {
    // An empty offer blocks the garage here as well as through the disabled button.
    if (GetTextLength(s->offer) != 0) {
      s->state = kFadingToGarage;
      s->leaving = 1;
    }
  } else if (clicked == kBackButton) {
    AskToLeave(s);
  } else if (clicked == -1 && typed == platform::kTypedEscape && !message_open && s->result != -1) {
    // After a yes the result is -1, so another Esc during the fade out does not ask a second time.
    AskToLeave(s);
  }
}

void ActOnGarage(Screen* s, int clicked, int typed) {
  const int outcome = UpdateGarage(&s->garage, s->garageImages, clicked, typed);
  if (outcome == kGarageBack) s->result = -1;
  // Leaving the garage leads back to the character page, not out of the screen: the loop rebuilds
  // the page when it finds the garage state at the end of the fade.
  if (outcome != kGarageStay) s->leaving = 1;
}

void Finish(Screen* s) {
  // The argument -1 deletes all buttons at once; this comes before the sheets they draw from are
  // freed.
  DeleteButton(-1);
  // The flags are needed because slots that were not loaded hold 0 from the zeroed Screen, not the
  // -1 that marks a failed load.
  if (s->pageLoaded) FreePageImages(&s->page);
  if (s->garageLoaded) FreeGarageImages(&s->garageImages);
  ResetButtons();
  platform::ClearTypedChars();
}

}  // namespace

int RunCharacterSelect(int stage) {
  const ScreenTrace trace("RunCharacterSelect", stage);
  // Checked before StageInfo is indexed and before anything is loaded, so this exit has nothing to
  // clean up.
  if (stage < 0 || stage >= kStageCount) {
    platform::LogPrintf("RunCharacterSelect: no stage %d", stage);
    return trace.Leave(-1);
  }
  Screen s{};
  s.stage = stage;
  s.playable = StageInfo[stage].playable;
  s.offer = StageInfo[stage].garage;
  s.state = kBuildPage;
  // Stays in place when the window is closed before a choice was made.
  s.result = -99;
  s.selected = FirstSelection(s.playable);
  // No item and no slot are selected at first. This is set here and not on opening the garage, so
  // selections last from one visit to the next.
  s.garage = GarageState{-1, -1, 0};
  platform::ClearTypedChars();
  SetFade(2, 0, kFadeStep);
  platform::SetDrawTarget(platform::kBackBufferTarget);
  PlayGMusic(kMusic, 1);

  while (platform::ProcessMessages() == 0) {
    UpdateFade();
    if (s.state == kBuildPage) BuildPage(&s);
    DrawBackground(s);
    if (s.leaving == 1 && GetFadeBright() == 0) {
      if (s.state == kPage) break;
      if (s.state == kFadingToGarage) {
        OpenGarageScreen(&s);
      } else {
        // Back from the garage: the next pass builds the page before it draws anything.
        SetFade(2, 0, kFadeStep);
        s.state = kBuildPage;
        s.leaving = 0;
      }
      // The background drawn in this pass belongs to the old screen, so the pass ends without
      // showing it or reading input.
      continue;
    }
    // The fade out starts from full brightness only, so a choice made during a fade in waits until
    // that has finished.
    if (s.leaving == 1 && GetFadeBright() == 255) SetFade(1, 256, kFadeStep);
    const int typed = platform::TakeTypedChar();
    const bool message_open = s.panel.message != 0;
    int clicked = -1;
    // With the panel open the page's buttons are not polled, so a click cannot change the selected
    // character the panel is given.
    if (s.state == kPage && !message_open) {
      clicked = UpdateButtons(nullptr);
    } else if (s.state == kPage) {
      if (UpdatePassCodePanel(&s.panel, typed, s.selected, s.page.messages, s.page.entryCharacters) == 1) {
        // A result of 1 makes the fourth character selectable at once, without a new build of the
        // page.
        SetButtonState(s.characterButtonSlots[kFourthCharacter], kButtonNormal);
      }
    } else if (s.state == kGarage) {
      clicked = UpdateButtons(nullptr);
    }
    DrawButtons();
    if (s.state == kPage || s.state == kFadingToGarage) {
      DrawGDivImage(s.stage, 556, 336, s.page.stageNumbers, 0);
      ActOnPage(&s, clicked, typed, message_open);
    } else if (s.state == kGarage) {
      ActOnGarage(&s, clicked, typed);
    }
    platform::ShowBackBuffer();
    platform::WaitMs(10);
  }
  Finish(&s);
  return trace.Leave(s.result);
}
