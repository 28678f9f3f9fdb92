// One battle frame's drawing: the background, the terrain window, the
// weather, the tanks, three blended explosions and the panel, drawn into
// the back buffer at full and at half brightness.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/draw_state.h"
#include "platform/graph.h"
#include "platform/graph_draw.h"

namespace {

// A graph whose pixel (x, y) is opaque where solid(x, y) holds, with a
// random colour that is never the transparent 0x0000.
template <class Solid>
int MakeGraph(int width, int height, std::mt19937& random, Solid solid) {
  const int graph = platform::CreateEmptyGraph(width, height);
  int pitch = 0;
  void* data = nullptr;
  platform::LockGraph(graph, &pitch, &data);
  auto* pixels = static_cast<std::uint16_t*>(data);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels[y * width + x] = solid(x, y) ? static_cast<std::uint16_t>(random() | 1) : 0;
    }
  }
  platform::UnlockGraph(graph);
  return graph;
}

// A round blob filling about three quarters of a w x h cell.
auto Blob(int w, int h) {
  return [w, h](int x, int y) {
    const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
    return dx * dx + dy * dy < 0.95;
  };
}

struct Frame {
  int background, terrain, panel;
  std::vector<int> weather, tanks, explosions;
};

Frame MakeFrame() {
  std::mt19937 random(2024);
  Frame f;
  f.background = MakeGraph(640, 400, random, [](int, int) { return true; });
  // Ground below a wavy line, air above it.
  f.terrain = MakeGraph(640, 400, random, [](int x, int y) { return y > 200 + 60 * std::sin(x / 40.0); });
  for (int i = 0; i < 30; ++i) {
    // Rain or snow: a few specks per cell.
    f.weather.push_back(MakeGraph(96, 96, random, [i](int x, int y) { return (x * 7 + y * 13 + i) % 23 == 0; }));
  }
  for (int i = 0; i < 7; ++i) f.tanks.push_back(MakeGraph(128, 128, random, Blob(96, 80)));
  for (int i = 0; i < 3; ++i) f.explosions.push_back(MakeGraph(210, 160, random, Blob(210, 160)));
  f.panel = MakeGraph(640, 118, random, [](int x, int y) { return y > 30 || x < 200 || x > 440; });
  return f;
}

void DrawFrame(const Frame& f, int brightness) {
  platform::SetDrawBrightness(brightness, brightness, brightness);
  platform::DrawGraphAt(0, 0, f.background, 0, 0);
  platform::DrawGraphAt(0, 0, f.terrain, 1, 0);
  for (int i = 0; i < 30; ++i) platform::DrawGraphAt((i % 7) * 96, (i / 7) * 96, f.weather[i], 1, 0);
  for (int i = 0; i < 7; ++i) platform::DrawGraphAt(20 + i * 85, 180 + (i % 3) * 40, f.tanks[i], 1, i & 1);
  platform::SetAlphaBlend(192);
  for (int i = 0; i < 3; ++i) platform::DrawGraphAt(60 + i * 190, 150, f.explosions[i], 1, 0);
  platform::SetAlphaBlend(platform::kBlendOff);
  platform::DrawGraphAt(0, 362, f.panel, 1, 0);
  platform::SetDrawBrightness(255, 255, 255);
}

void BM_BattleFrame(benchmark::State& state) {
  const Frame frame = MakeFrame();
  const int brightness = static_cast<int>(state.range(0));
  for (auto _ : state) DrawFrame(frame, brightness);
  platform::DeleteAllGraphs();
}

BENCHMARK(BM_BattleFrame)->ArgName("brightness")->Arg(255)->Arg(128)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
