/*
 * Starts and ends the library and keeps its window settings. Mode, title and icon are stored in
 * PendingWindowSettings; the mode and title setters also act on a window that is already open,
 * whereas the icon setter only stores. StartLibrary brings up SDL, video, sound, window events and
 * input in that order, and EndLibrary begins with input and finishes with SDL. g_started, accessed
 * under the platform lock, makes a repeated start or end return without doing anything.
 */
#include "platform/library.h"

#include <SDL.h>

#include <algorithm>

#include "platform/detail/audio_device.h"
#include "platform/detail/back_buffer.h"
#include "platform/detail/events.h"
#include "platform/detail/fonts.h"
#include "platform/detail/input.h"
#include "platform/detail/lock.h"
#include "platform/detail/main_thread.h"
#include "platform/detail/video.h"
#include "platform/graph.h"
#include "platform/log.h"
#include "platform/sjis_text.h"
#include "platform/test_seams.h"

namespace platform {
namespace {

bool g_started = false;
int g_failing_starts = 0;  // start-ups a test asked to fail

}  // namespace

namespace test {

void FailLibraryStarts(int count) {
  detail::PlatformGuard guard(detail::PlatformLock());
  g_failing_starts = count > 0 ? count : 0;
}

}  // namespace test

int ChangeWindowMode(int windowed) {
  detail::PlatformGuard guard(detail::PlatformLock());
  const bool want = windowed != 0;
  // A failed switch returns before the setting is stored, so this function records a mode only
  // once it has been applied, or when it is still waiting for start-up.
  if (g_started && !detail::ApplyWindowMode(want)) return -1;
  detail::PendingWindowSettings().windowed = want;
  return 0;
}

int GetWindowMode() {
  detail::PlatformGuard guard(detail::PlatformLock());
  return detail::PendingWindowSettings().windowed ? 1 : 0;
}

void SetWindowTitle(const char* sjis_title) {
  detail::PlatformGuard guard(detail::PlatformLock());
  detail::WindowSettings& settings = detail::PendingWindowSettings();
  settings.title_utf8 = SjisToUtf8(sjis_title);
  if (detail::VideoOpen()) SDL_SetWindowTitle(detail::Window(), settings.title_utf8.c_str());
}

void SetWindowIcon(const std::uint32_t* argb, int width, int height) {
  detail::PlatformGuard guard(detail::PlatformLock());
  detail::WindowSettings& settings = detail::PendingWindowSettings();
  // The old icon goes before the checks, so null pixels or a side outside 1 to 1024 leave no icon
  // rather than the previous one. The limit also keeps width * height at 1048576 or less.
  settings.icon_argb.clear();
  settings.icon_width = settings.icon_height = 0;
  if (argb == nullptr || width <= 0 || height <= 0 || width > 1024 || height > 1024) return;
  settings.icon_argb.assign(argb, argb + width * height);
  settings.icon_width = width;
  settings.icon_height = height;
}

void SetUseDirect3D(bool) {}
void SetGraphsInSystemMemory(bool) {}
void SetSurfacesWith3DCapability(bool) {}
void SetMultiThreadedDrawing(bool) {}

int StartLibrary() {
  detail::PlatformGuard guard(detail::PlatformLock());
  if (g_started) return 0;
  // Each forced failure uses up one count before SDL is touched: after FailLibraryStarts(2), two
  // start-ups return -1 and the third makes a real attempt.
  if (g_failing_starts > 0) {
    --g_failing_starts;
    LogPrintf("start-up: failed as the test asked");
    return -1;
  }
  detail::MarkMainThread();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    LogPrintf("start-up: %s", SDL_GetError());
    return -1;
  }
  if (!detail::OpenVideo()) {
    // SDL is already initialised here and g_started is still false, so EndLibrary would return
    // early and could not shut it down later.
    SDL_Quit();
    return -1;
  }
  // Unlike the video, the sound device has no say in the value returned.
  detail::OpenAudioDevice();
  detail::ResetWindowEvents();
  detail::StartInput();
  std::fill_n(detail::BackBufferPixels(), detail::kScreenWidth * detail::kScreenHeight, std::uint16_t{0});
  g_started = true;
  return 0;
}

void EndLibrary() {
  detail::PlatformGuard guard(detail::PlatformLock());
  if (!g_started) return;
  // Input, sound, graphs and fonts are let go while the video and SDL are still up; SDL_Quit has
  // to come after the last SDL call.
  detail::EndInput();
  detail::CloseAudioDevice();
  DeleteAllGraphs();
  detail::CloseFonts();
  detail::CloseVideo();
  SDL_Quit();
  g_started = false;
}

int LibraryStarted() {
  detail::PlatformGuard guard(detail::PlatformLock());
  return g_started ? 1 : 0;
}

}  // namespace platform
