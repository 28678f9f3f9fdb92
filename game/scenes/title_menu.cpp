/*
 * Runs the title and its options, continue and results pages in one message loop. A click that
 * leaves a page, or Esc, only sets leaving and, where needed, the target page or the result; the
 * loop then waits for full brightness, fades out, and at black either switches page or ends. One
 * switch handles the clicks of all pages, so button ids must differ between pages. The main page's
 * buttons are rebuilt on each return, while its pictures are kept until the menu ends.
 */
#include "game/scenes/title_menu.h"

#include "game/main/save_data.h"
#include "game/main/screen_trace.h"
#include "game/scenes/back_button.h"
#include "game/scenes/continue_page.h"
#include "game/scenes/menu_images.h"
#include "game/scenes/options.h"
#include "game/scenes/other_product.h"
#include "game/scenes/results_page.h"
#include "media/buttons.h"
#include "media/fade.h"
#include "media/image_slots.h"
#include "media/music.h"
#include "platform/clock.h"
#include "platform/input_text.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/system_shell.h"

namespace {

// The title's pages.
enum TitlePage {
  // Lasts one pass: the loop makes the buttons and moves on to kMainPage.
  kBuildMainPage = 0,
  kMainPage = 1,
  kLeavingMainPage = 2,  // fading out towards the target page
  kOptionsPage = 3,
  kContinuePage = 4,
  kResultsPage = 5,
};

// Main-page button ids.
constexpr int kNewGameId = 1;
constexpr int kContinuePageId = 2;
constexpr int kResultsPageId = 3;
constexpr int kLinkPageId = 4;
constexpr int kOptionsPageId = 5;

constexpr int kFadeStep = 20;

struct TitleArt {
  const char* background;
  const char* buttons;
};

// The art of the other product's owners, of a player who cleared every
// stage, and the plain one.
TitleArt ChooseTitleArt() {
  // The other product's art wins when both conditions hold.
  if (OtherProductFound == 1) return {"title/bg2_b.bmp", "title/button3.bmp"};
  if (AllCleared == 1) return {"title/bg2.bmp", "title/button2.bmp"};
  return {"title/bg.bmp", "title/button.bmp"};
}

void BuildMainPage(int sheet) {
  ResetButtons();
  // Each button owns one row of the two-cell-wide sheet: id 2 rests on cell 3 and otherwise shows
  // cell 2. The two that can be disabled also get their resting cell as the fourth one; the rest
  // pass -1 there.
  CreateButton(kButtonPush, 368, 16, 272, 48, kNewGameId, sheet, 1, 0, 0, -1, 0);
  const int continue_page = CreateButton(kButtonPush, 368, 64, 272, 48, kContinuePageId, sheet, 3, 2, 2, 3, 0);
  const int results_page = CreateButton(kButtonPush, 368, 112, 272, 48, kResultsPageId, sheet, 5, 4, 4, 5, 0);
  CreateButton(kButtonPush, 368, 160, 272, 48, kLinkPageId, sheet, 7, 6, 6, -1, 0);
  CreateButton(kButtonPush, 368, 208, 272, 48, kOptionsPageId, sheet, 9, 8, 8, -1, 0);
  // Nothing finished yet: nothing to continue and no results.
  if (LastPlay.time == 0) {
    SetButtonState(continue_page, kButtonDisabled);
    SetButtonState(results_page, kButtonDisabled);
  }
}

void OpenPage(int page) {
  ResetButtons();
  if (page == kOptionsPage) OpenOptionsPage();
  if (page == kContinuePage) OpenContinuePage();
  if (page == kResultsPage) OpenResultsPage();
}

bool ChoseStage(int result) { return result >= kContinueButtonId && result <= kLastStageButtonId; }

}  // namespace

int RunTitleMenu() {
  const ScreenTrace trace("RunTitleMenu");
  // A found product is remembered; a 0 is checked again each time the title opens.
  if (OtherProductFound == 0) OtherProductFound = CheckOtherProduct();
  SetFade(2, 0, kFadeStep);
  platform::SetDrawTarget(platform::kBackBufferTarget);
  platform::ClearTypedChars();
  PlayGMusic("data/wav/bgm_10.mid", 1);
  const TitleArt art = ChooseTitleArt();
  int background = LoadMenuImage(art.background);
  int sheet = LoadMenuSheet(art.buttons, 10, 2, 5, 272, 48);
  platform::ClearTypedChars();

  int page = kBuildMainPage;
  int target = kBuildMainPage;
  bool leaving = false;
  int result = -1;
  // Cleared only at the two breaks inside the loop; an end through the messages leaves it true.
  bool closed = true;
  while (platform::ProcessMessages() == 0) {
    const int typed = platform::TakeTypedChar();
    UpdateFade();
    if (page == kBuildMainPage) {
      BuildMainPage(sheet);
      page = kMainPage;
    }
    if (leaving && GetFadeBright() == 0) {
      if (page == kMainPage) {
        // Here -1 means Esc on the main page, which ends the title without a choice.
        if (result == kNewGameId || result == -1) {
          closed = false;
          break;
        }
      } else if (page == kLeavingMainPage) {
        SetFade(2, 0, kFadeStep);
        page = target;
        leaving = false;
        OpenPage(page);
        // The pass ends undrawn, so the new page first appears after the fade-in has taken a step.
        // A key typed in this pass is dropped.
        continue;
      } else {
        // Without a chosen stage, as after the back button on the options page, the way leads back
        // to the main page.
        if (ChoseStage(result)) {
          closed = false;
          break;
        }
        SetFade(2, 0, kFadeStep);
        page = kBuildMainPage;
        leaving = false;
        continue;
      }
    } else if (leaving && GetFadeBright() == 255) {
      // Between black and full brightness neither branch runs, so a click during the fade-in waits
      // for its end.
      SetFade(1, 256, kFadeStep);
    }

    const int clicked = UpdateButtons(nullptr);
    switch (page) {
      case kOptionsPage:
        DrawOptionsPage();
        break;
      case kContinuePage:
        DrawContinuePage();
        break;
      case kResultsPage:
        DrawResultsPage();
        break;
      // This covers the leaving state too, so the title picture stays up during the fade-out.
      default:
        DrawGImage(0, 0, background, 0);
        break;
    }

    switch (clicked) {
      case kNewGameId:
        result = 1;
        leaving = true;
        break;
      case kContinuePageId:
        target = kContinuePage;
        page = kLeavingMainPage;
        leaving = true;
        break;
      case kResultsPageId:
        target = kResultsPage;
        page = kLeavingMainPage;
        leaving = true;
        break;
      case kLinkPageId:
        // A page that does not open leaves the title as it is.
        platform::OpenWithShell("data\\kame2go\\kame2go.html");
        break;
      case kOptionsPageId:
        target = kOptionsPage;
        page = kLeavingMainPage;
        leaving = true;
        break;
      case kBackButtonId:
        leaving = true;
        break;
      default:
        if (ChoseStage(clicked)) {
          result = ChooseContinueButton(clicked);
          leaving = true;
        } else {
          // The option radios and passes without a click end up here; ids other than 6 to 11 are
          // ignored.
          ActOnOptionButton(clicked);
        }
        break;
    }

    if (typed == platform::kTypedEscape) {
      if (page == kOptionsPage) WriteSaveData();
      platform::ClearTypedChars();
      leaving = true;
    }

    DrawButtons();
    platform::ShowBackBuffer();
    platform::WaitMs(10);
  }

  FreeMenuImage(background);
  FreeMenuImage(sheet);
  FreeOptionsPage();
  FreeContinuePage();
  FreeResultsPage();
  ResetButtons();
  // A closed window quits, whatever was chosen before.
  return trace.Leave(closed ? -1 : result);
}
