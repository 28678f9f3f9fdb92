// The story scene's frame loop: each frame the voice queue, the state's
// step, the drawing; at the end the release of what the scene loaded.
#include <cstdlib>

#include "game/battle/battle_state.h"
#include "game/main/screen_trace.h"
#include "game/script/adv_scene.h"
#include "game/script/adv_state.h"
#include "media/fade.h"
#include "media/garc.h"
#include "media/image_slots.h"
#include "platform/clock.h"
#include "platform/input_keyboard.h"
#include "platform/input_text.h"
#include "platform/keys.h"
#include "platform/messages.h"
#include "platform/screen.h"

namespace {

constexpr int kFrameWaitMs = 10;

bool IsFullWidthSpace(int at) {
  return at + 1 < Adv.messageLength && Adv.message[at] == '\x81' && Adv.message[at + 1] == '\x40';
}

// One typed character on frames that are a multiple of the typing speed;
// full-width spaces go with the character after them.
void TypeStep() {
  if (FrameCount % Adv.typingSpeed != 0) return;
  if (Adv.cursor >= Adv.messageLength) {
    Adv.state = kAdvRunning;
    return;
  }
  const char at = Adv.message[Adv.cursor];
  if (at == '\r' || at == 'c') {
    ++Adv.cursor;
    return;
  }
  while (IsFullWidthSpace(Adv.cursor)) Adv.cursor += 2;
  if (Adv.cursor < Adv.messageLength) Adv.cursor += IsAdvLeadByte(Adv.message[Adv.cursor]) ? 2 : 1;
  if (Adv.cursor > Adv.messageLength) Adv.cursor = Adv.messageLength;
}

void WaitForVoice(int resume) {
  Adv.resumeState = resume;
  Adv.state = kAdvVoiceWait;
}

// The step of every state but 0.
void StepWaitingState(int pressed, int voice_waiting) {
  switch (Adv.state) {
    case kAdvTyping:
      if (voice_waiting != 0) {
        WaitForVoice(kAdvTyping);
        break;
      }
      TypeStep();
      if (pressed != 0) Adv.cursor = Adv.messageLength;
      break;
    case kAdvTimedWait:
      // The counter runs down past 0, so a wait of n frames lasts n + 1.
      if (Adv.waitCounter <= 0) {
        Adv.waitCounter = 0;
        Adv.state = kAdvRunning;
      } else {
        --Adv.waitCounter;
      }
      break;
    case kAdvKeyWait:
      if (pressed != 0) Adv.state = kAdvRunning;
      break;
    case kAdvKeyWaitClear:
      if (pressed != 0) {
        ClearAdvMessage();
        Adv.state = kAdvRunning;
      }
      break;
    case kAdvFadeIn:
      UpdateFade();
      if (GetFadeMode() == 0) Adv.state = kAdvRunning;
      break;
    case kAdvFadeOut:
      if (voice_waiting != 0) {
        WaitForVoice(kAdvFadeOut);
        break;
      }
      ClearAdvMessage();
      UpdateFade();
      if (GetFadeMode() == 0) Adv.state = kAdvRunning;
      break;
    case kAdvMovie:
      // The drawing step then ends the movie.
      if (pressed != 0) Adv.state = kAdvRunning;
      break;
    case kAdvVoiceWait:
      if (voice_waiting == 0) Adv.state = Adv.resumeState;
      break;
    default:
      break;
  }
}

// Frees what the scene loaded. Window rectangles, chip offsets and cells,
// the typing speed and the music stay for the next scene.
void ReleaseScene(char* text) {
  CloseAdvMovie();
  StopAdvVoice();
  std::free(Adv.queuedVoice);
  Adv.queuedVoice = nullptr;
  for (AdvWindow& window : AdvWindows) {
    if (window.pictureImage != -1) FreeGImage(window.pictureImage);
    window.pictureImage = -1;
    std::free(window.pictureName);
    window.pictureName = nullptr;
    window.shown = 0;
  }
  for (AdvChip& chip : AdvChips) {
    if (chip.image != -1) FreeGImage(chip.image);
    chip.image = -1;
    chip.mode = kAdvChipFixed;
    chip.window = -1;
  }
  std::free(text);
}

}  // namespace

int RunAdvScene(const char* name) {
  const ScreenTrace trace("RunAdvScene", name);
  Adv.scriptName = name;
  Adv.lineNumber = 0;
  int result = -99;
  int size = 0;
  // The member ends in a 0 byte; the text ends there or at an earlier one.
  char* text = static_cast<char*>(LoadGArc(GameArchiveSlot, name, &size));
  if (text == nullptr) return trace.Leave(-1);

  std::free(Adv.queuedVoice);
  Adv.queuedVoice = nullptr;
  Adv.waitCounter = 0;
  Adv.textWindow = 0;
  Adv.buttonWindow = 0;
  Adv.textOverflowLogged = 0;
  ClearAdvMessage();
  platform::ClearTypedChars();
  platform::SetDrawTarget(platform::kBackBufferTarget);
  Adv.state = kAdvRunning;
  const char* position = RunAdvCommands(text);
  FrameCount = 0;

  while (platform::ProcessMessages() == 0 && Adv.state != kAdvFinished && Adv.state != -1) {
    if (platform::CheckKeyHeld(platform::kKeyEscape) != 0) {
      result = 0;
      break;
    }
    ++FrameCount;
    const int pressed = PollAdvKeys() != 0 ? 1 : 0;
    const int voice_waiting = PumpAdvVoice();
    if (Adv.state == kAdvRunning) {
      // A frame that interprets shows nothing.
      if (*position != 0) {
        position = RunAdvCommands(position);
      } else if (voice_waiting != 0) {
        WaitForVoice(kAdvRunning);
      } else {
        result = 0;
        Adv.state = kAdvFinished;
      }
      continue;
    }
    StepWaitingState(pressed, voice_waiting);
    DrawAdvScene(pressed);
    platform::WaitMs(kFrameWaitMs);
    platform::ShowBackBuffer();
  }
  ReleaseScene(text);
  return trace.Leave(result);
}
