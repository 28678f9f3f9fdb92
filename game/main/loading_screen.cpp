#include "game/main/loading_screen.h"

#include <cstring>

#include "media/fonts.h"
#include "media/image_slots.h"
#include "platform/clock.h"
#include "platform/draw_state.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/thread.h"

std::atomic<int> LoaderState{2};
int LoadingThread = -1;
int LoadingSheet = -1;

namespace {

constexpr int kRunning = 0;
constexpr int kStopAsked = 1;
constexpr int kStopped = 2;

constexpr std::size_t kTextLimit = 1024;
// "ロード中" in Shift-JIS.
constexpr char kLoadingText[] = "\x83\x8D\x81\x5B\x83\x68\x92\x86";

}  // namespace

void GrowLoadingText(char* text, int frame) {
  if (frame % 30 == 0 && std::strlen(text) < kTextLimit) std::strcat(text, ".");
}

void LoadingScreenThread(void*) {
  char text[kLoadingTextSize];
  std::strcpy(text, kLoadingText);
  platform::SetDrawTarget(platform::kBackBufferTarget);
  int frames = 0;
  int i = 6;
  while (platform::ProcessMessages() == 0 && LoaderState.load() == kRunning) {
    platform::ClearDrawScreen();
    ++frames;
    GrowLoadingText(text, frames);
    // The 13 cells play forward and back.
    DrawGDivImage(i <= 12 ? i : 24 - i, 272, 196, LoadingSheet, 0);
    DrawLargeText(200, 336, text);
    if (frames % 3 == 0) {
      ++i;
      if (i > 24) i = 0;
    }
    platform::ShowBackBuffer();
    platform::Sleep(10);
  }
  LoaderState.store(kStopped);
}

void StartLoadingScreen() {
  LoadingSheet = LoadGDivImage("nowload/load.bmp", 13, 6, 3, 96, 88, 1, 0);
  // Every road here ends a fade-out, which leaves the draw brightness at 0;
  // the loading frames are drawn at full brightness.
  platform::SetDrawBrightness(255, 255, 255);
  LoaderState.store(kRunning);
  LoadingThread = platform::CreateSuspendedThread(LoadingScreenThread, nullptr);
  if (LoadingThread == -1) {
    // Loading goes on without the screen, and stopping has nothing to wait for.
    LoaderState.store(kStopped);
    return;
  }
  platform::ResumeThread(LoadingThread);
}

void StopLoadingScreen() {
  int expected = kRunning;
  if (LoaderState.compare_exchange_strong(expected, kStopAsked)) {
    while (LoaderState.load() != kStopped) {
    }
  }
  if (LoadingThread != -1) {
    platform::CloseThread(LoadingThread);
    LoadingThread = -1;
  }
  // -1 would free every slot: free the sheet only when it was loaded.
  if (LoadingSheet != -1) {
    FreeGImage(LoadingSheet);
    LoadingSheet = -1;
  }
}
