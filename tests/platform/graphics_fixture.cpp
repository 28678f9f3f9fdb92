/*
 * Makes test pictures and puts the platform layer into a known state. SDL is the reference: an
 * indexed picture is saved as a BMP in memory, and such a file is read back as packed 16-bit
 * pixels. Graphs are created, locked and written directly, and the back buffer is filled by
 * drawing such a graph at the origin. That fill uses the normal draw path, so it is exact while
 * brightness is 255 and blending is off, the state which the fixture's reset restores.
 */
#include "tests/platform/graphics_fixture.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/draw_state.h"
#include "platform/graph.h"
#include "platform/graph_draw.h"
#include "platform/screen.h"

namespace kame_test {

std::vector<std::uint8_t> SdlBmp8(int width, int height, const std::vector<Rgb>& palette,
                                  const std::vector<std::uint8_t>& indices) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 8, SDL_PIXELFORMAT_INDEX8);
  EXPECT_NE(surface, nullptr);
  if (surface == nullptr) return {};
  std::vector<SDL_Color> colours;
  for (const Rgb& c : palette) colours.push_back(SDL_Color{c.r, c.g, c.b, 255});
  SDL_SetPaletteColors(surface->format->palette, colours.data(), 0, static_cast<int>(colours.size()));
  for (int y = 0; y < height; ++y) {
    std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch, indices.data() + y * width,
                static_cast<std::size_t>(width));
  }
  // Room for the headers, a palette of 256 four-byte entries (1024 bytes) and up to 3 bytes of
  // padding a row. The stream position gives the real length below.
  std::vector<std::uint8_t> file(4096 + static_cast<std::size_t>(width + 4) * height);
  SDL_RWops* out = SDL_RWFromMem(file.data(), static_cast<int>(file.size()));
  EXPECT_EQ(SDL_SaveBMP_RW(surface, out, 0), 0) << SDL_GetError();
  file.resize(static_cast<std::size_t>(SDL_RWtell(out)));
  SDL_RWclose(out);
  SDL_FreeSurface(surface);
  return file;
}

std::vector<std::uint16_t> SdlDecodeTo565(const std::vector<std::uint8_t>& bmp) {
  // The final 1 makes SDL close the stream, even when loading fails.
  SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(bmp.data(), static_cast<int>(bmp.size())), 1);
  EXPECT_NE(loaded, nullptr) << SDL_GetError();
  if (loaded == nullptr) return {};
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB565, 0);
  SDL_FreeSurface(loaded);
  std::vector<std::uint16_t> pixels(static_cast<std::size_t>(converted->w) * converted->h);
  for (int y = 0; y < converted->h; ++y) {
    std::memcpy(pixels.data() + y * converted->w, static_cast<std::uint8_t*>(converted->pixels) + y * converted->pitch,
                static_cast<std::size_t>(converted->w) * 2);
  }
  SDL_FreeSurface(converted);
  return pixels;
}

int GraphOf(int width, int height, const std::vector<std::uint16_t>& pixels) {
  EXPECT_EQ(pixels.size(), static_cast<std::size_t>(width) * height);
  const int handle = platform::CreateEmptyGraph(width, height);
  int pitch = 0;
  void* data = nullptr;
  EXPECT_EQ(platform::LockGraph(handle, &pitch, &data), 0);
  EXPECT_EQ(pitch, width * 2);
  // A size mismatch above fails the test without stopping it, so the copy is bounded by the
  // smaller size.
  if (data != nullptr) std::memcpy(data, pixels.data(), std::min<std::size_t>(pixels.size(), width * height) * 2);
  EXPECT_EQ(platform::UnlockGraph(handle), 0);
  return handle;
}

std::vector<std::uint16_t> RandomPixels(int width, int height, std::mt19937& random) {
  std::vector<std::uint16_t> pixels(static_cast<std::size_t>(width) * height);
  for (std::uint16_t& p : pixels) {
    // The low two bits turn about a quarter of the pixels into 0, which gives keyed draws
    // something to skip.
    const std::uint32_t r = random();
    p = (r & 3) == 0 ? 0 : static_cast<std::uint16_t>(r >> 16);
  }
  return pixels;
}

void FillBackBuffer(const std::vector<std::uint16_t>& pixels) {
  const int graph = GraphOf(640, 480, pixels);
  platform::DrawGraphAt(0, 0, graph, 0, 0);
  platform::DeleteGraph(graph);
}

void GraphicsTest::SetUp() {
  platform::DeleteAllGraphs();
  platform::ClearDrawScreen();
  platform::SetDrawBrightness(255, 255, 255);
  platform::SetAlphaBlend(platform::kBlendOff);
}

// Graphs and draw settings outlive a single test, so the same reset runs again for whatever
// follows.
void GraphicsTest::TearDown() { SetUp(); }

}  // namespace kame_test
