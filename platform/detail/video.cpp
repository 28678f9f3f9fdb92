/*
 * Keeps the one window with its renderer and streaming texture, and shows finished frames through
 * them. OpenVideo builds all three from the pending settings, which it reads only when no window
 * is open yet; PresentPixels then uploads and scales each frame until CloseVideo tears everything
 * down.
 */
#include "platform/detail/video.h"

#include <SDL.h>

#include "platform/detail/back_buffer.h"
#include "platform/log.h"

namespace platform::detail {
namespace {

struct Video {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
};

Video& State() {
  static Video video;
  return video;
}

// Desktop full screen keeps the desktop's resolution, so the renderer does the scaling in both
// modes.
Uint32 ModeFlags(bool windowed) { return windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP; }

}  // namespace

void SetArgbWindowIcon(SDL_Window* window, const std::uint32_t* argb, int width, int height) {
  if (window == nullptr || argb == nullptr || width <= 0 || height <= 0) return;
  // The surface borrows the caller's pixels, and SDL only reads them here, hence the const_cast.
  // SDL_SetWindowIcon keeps its own copy, so the surface can go at once.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb), width, height, 32,
                                                         width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

WindowSettings& PendingWindowSettings() {
  static WindowSettings settings;
  return settings;
}

bool OpenVideo() {
  Video& video = State();
  if (video.window != nullptr) return true;
  const WindowSettings& settings = PendingWindowSettings();
  // SDL reads this hint when a texture is created, so it must be set before SDL_CreateTexture
  // below.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  video.window = SDL_CreateWindow(settings.title_utf8.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, kScreenWidth, kScreenHeight,
                                  ModeFlags(settings.windowed) | SDL_WINDOW_RESIZABLE);
  if (video.window == nullptr) {
    LogPrintf("window: %s", SDL_GetError());
    return false;
  }
  SetArgbWindowIcon(video.window, settings.icon_argb.data(), settings.icon_width, settings.icon_height);
  video.renderer = SDL_CreateRenderer(video.window, -1, 0);
  if (video.renderer == nullptr) video.renderer = SDL_CreateRenderer(video.window, -1, SDL_RENDERER_SOFTWARE);
  if (video.renderer != nullptr) {
    SDL_RenderSetLogicalSize(video.renderer, kScreenWidth, kScreenHeight);
    video.texture = SDL_CreateTexture(video.renderer, SDL_PIXELFORMAT_RGB565,
                                      SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
  }
  // A missing renderer also ends up here, since the texture then stays null. The error is logged
  // before CloseVideo makes further SDL calls, and closing the window lets a later OpenVideo try
  // again.
  if (video.texture == nullptr) {
    LogPrintf("renderer: %s", SDL_GetError());
    CloseVideo();
    return false;
  }
  return true;
}

void CloseVideo() {
  Video& video = State();
  // The texture goes first, because destroying a renderer also frees its textures.
  if (video.texture != nullptr) SDL_DestroyTexture(video.texture);
  if (video.renderer != nullptr) SDL_DestroyRenderer(video.renderer);
  if (video.window != nullptr) SDL_DestroyWindow(video.window);
  video = Video{};
}

bool VideoOpen() { return State().window != nullptr; }

SDL_Window* Window() { return State().window; }

bool ApplyWindowMode(bool windowed) {
  Video& video = State();
  if (video.window == nullptr) return false;
  if (SDL_SetWindowFullscreen(video.window, ModeFlags(windowed)) != 0) {
    LogPrintf("window mode: %s", SDL_GetError());
    return false;
  }
  // Returning to window mode restores the unscaled size, whatever size the user had dragged the
  // window to.
  if (windowed) SDL_SetWindowSize(video.window, kScreenWidth, kScreenHeight);
  return true;
}

void PresentPixels(const std::uint16_t* pixels) {
  Video& video = State();
  if (video.texture == nullptr) return;
  SDL_UpdateTexture(video.texture, nullptr, pixels, kScreenWidth * 2);
  SDL_SetRenderDrawColor(video.renderer, 0, 0, 0, 255);
  // Clears the whole window, so the bars beside the letterboxed picture are black.
  SDL_RenderClear(video.renderer);
  SDL_RenderCopy(video.renderer, video.texture, nullptr, nullptr);
  SDL_RenderPresent(video.renderer);
}

}  // namespace platform::detail
