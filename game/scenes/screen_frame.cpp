/*
 * Drives a screen's loop: Begin, the drawing and perhaps Answer, then End, until Begin or End
 * returns false, after which Result is read. An answer does not end the loop itself; it lets Begin
 * start the fade-out that does. ButtonScreenPictures holds the pictures and clears the buttons
 * around such a screen's lifetime.
 */
#include "game/scenes/screen_frame.h"

#include "game/scenes/menu_images.h"
#include "media/buttons.h"
#include "media/fade.h"
#include "platform/clock.h"
#include "platform/input_text.h"
#include "platform/messages.h"
#include "platform/screen.h"

namespace {

constexpr int kFadeStep = 20;
constexpr int kFullBrightness = 255;
constexpr int kFrameWaitMs = 10;
constexpr int kNoAnswer = -99;

}  // namespace

ScreenFrame::ScreenFrame() {
  SetFade(2, 0, kFadeStep);
  platform::SetDrawTarget(platform::kBackBufferTarget);
  platform::ClearTypedChars();
}

bool ScreenFrame::Begin() {
  UpdateFade();
  // The fade holds exactly 0 or full brightness once it has ended.
  if (fadingOut_ && GetFadeBright() == 0) return false;
  // An answer given during the fade-in waits here for full brightness. The flag keeps the fade-out
  // from starting twice and tells its black end from the black at the start.
  if (answered_ && !fadingOut_ && GetFadeBright() == kFullBrightness) {
    SetFade(1, 256, kFadeStep);
    fadingOut_ = true;
  }
  return true;
}

void ScreenFrame::Answer(int answer) {
  answer_ = answer;
  answered_ = true;
}

void ScreenFrame::StopAfterThisFrame() { lastFrame_ = true; }

bool ScreenFrame::End() {
  platform::ShowBackBuffer();
  platform::WaitMs(kFrameWaitMs);
  if (platform::ProcessMessages() != 0) return false;
  return !lastFrame_;
}

int ScreenFrame::Result() const { return answered_ ? answer_ : kNoAnswer; }

ButtonScreenPictures::ButtonScreenPictures(const char* background_member, const char* sheet_member, int w, int h)
    : background(LoadMenuImage(background_member)), buttons(LoadMenuSheet(sheet_member, 4, 2, 2, w, h)) {
  ResetButtons();
}

ButtonScreenPictures::~ButtonScreenPictures() {
  FreeMenuImage(background);
  FreeMenuImage(buttons);
  ResetButtons();
}
