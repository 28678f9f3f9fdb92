#pragma once
// The screen fade: a brightness stepping toward black or full brightness once
// per frame, applied as the draw brightness.

struct FadeStateRecord {
  int mode;        // 0 idle, 1 darkening, 2 brightening; others idle
  int brightness;  // may pass 0 or 255 by up to one step for one frame
  int step;
};

extern FadeStateRecord FadeState;

void SetFade(int mode, int brightness, int step);
int GetFadeMode();
int GetFadeBright();
void UpdateFade();
