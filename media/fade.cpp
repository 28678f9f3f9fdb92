/*
 * Holds one shared brightness that SetFade arms and UpdateFade moves by a step per call and
 * applies; an idle fade leaves the draw brightness alone.
 */
#include "media/fade.h"

#include "platform/draw_state.h"

FadeStateRecord FadeState = {0, 0, 0};

void SetFade(int mode, int brightness, int step) {
  FadeState.mode = mode;
  FadeState.brightness = brightness;
  FadeState.step = step;
}

int GetFadeMode() { return FadeState.mode; }

int GetFadeBright() { return FadeState.brightness; }

void UpdateFade() {
  if (FadeState.mode == 1) {
    // The limit is tested before stepping: 10 with step 16 gives -6, and the next call settles at
    // 0 and ends the fade.
    if (FadeState.brightness > 0) {
      FadeState.brightness -= FadeState.step;
    } else {
      FadeState.brightness = 0;
      FadeState.mode = 0;
    }
  } else if (FadeState.mode == 2) {
    if (FadeState.brightness < 255) {
      FadeState.brightness += FadeState.step;
    } else {
      FadeState.brightness = 255;
      FadeState.mode = 0;
    }
  } else {
    return;
  }
  platform::SetDrawBrightness(FadeState.brightness, FadeState.brightness, FadeState.brightness);
}
