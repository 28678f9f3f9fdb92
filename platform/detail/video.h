#pragma once
// The window and its presentation, main thread only.
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace platform::detail {

struct WindowSettings {
  bool windowed = true;
  std::string title_utf8 = "kame";
  std::vector<std::uint32_t> icon_argb;  // empty: no icon
  int icon_width = 0;
  int icon_height = 0;
};

WindowSettings& PendingWindowSettings();

bool OpenVideo();
void CloseVideo();
bool VideoOpen();
SDL_Window* Window();

// Switches the open window between window mode and desktop full screen.
bool ApplyWindowMode(bool windowed);

// Gives a window (any window, the dialogs' too) an icon of width x height
// pixels 0xAARRGGBB; nothing for a null window or image.
void SetArgbWindowIcon(SDL_Window* window, const std::uint32_t* argb, int width, int height);

// Presents 640 x 480 RGB565 pixels, scaled and letterboxed to the window.
void PresentPixels(const std::uint16_t* pixels);

}  // namespace platform::detail
