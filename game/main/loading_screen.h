#pragma once
// The loading screen: a second thread draws an animation and "ロード中" with
// growing dots while the main thread loads the battle resources.
#include <atomic>

// 0 running, 1 stop asked, 2 stopped.
extern std::atomic<int> LoaderState;
// The loading thread's handle, -1 when none runs.
extern int LoadingThread;
// The image slot of "nowload/load.bmp", -1 when not loaded.
extern int LoadingSheet;

// The loading text's buffer; the text grows by a dot every 30 frames until
// it is 1024 bytes long.
constexpr int kLoadingTextSize = 1056;
void GrowLoadingText(char* text, int frame);

// Loads the sheet (-1 when it cannot), sets the draw brightness to full and
// starts the thread; without a thread, loading goes on without the screen.
void StartLoadingScreen();
void StopLoadingScreen();
// The thread's routine; it ignores its argument.
void LoadingScreenThread(void* argument);
