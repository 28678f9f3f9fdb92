// The loading screen's pattern: a second thread draws a graph and text and
// shows frames while the main thread makes, edits and deletes graphs.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/color.h"
#include "platform/font.h"
#include "platform/graph.h"
#include "platform/graph_draw.h"
#include "platform/library.h"
#include "platform/screen.h"
#include "platform/sjis_text.h"
#include "platform/test_seams.h"
#include "tests/platform/graphics_fixture.h"

namespace {

// Both threads work on the same graph table at once. Afterwards the surviving graphs and the back
// buffer must hold exactly what was put into them.
TEST(GraphThreadTest, ASecondThreadDrawsWhileTheMainThreadMakesGraphs) {
  platform::test::UseVirtualClock(0);
  ASSERT_EQ(platform::StartLibrary(), 0);
  // One colour throughout, so the pixel check at the end holds whether or not the last frame was
  // mirrored.
  const int sheet = kame_test::GraphOf(4, 4, std::vector<std::uint16_t>(16, 0x07E0));
  const std::string face = platform::Utf8ToSjis("MSゴシック");
  const int font = platform::CreateFontFromFace(face.c_str(), 18, 1, platform::kFontEdged);
  ASSERT_NE(font, -1);
  const std::string text = platform::Utf8ToSjis("ロード中");

  // The test's own signals between the threads. The sheet, font and text are set before the thread
  // starts and outlive it because of the join.
  std::atomic<bool> stop{false};
  std::atomic<int> frames{0};
  std::thread loader([&] {
    while (!stop.load()) {
      platform::ClearDrawScreen();
      platform::DrawGraphAt(10, 10, sheet, 1, frames.load() & 1);
      platform::DrawStringToHandle(100, 400, text.c_str(), platform::GetColor(255, 255, 255), font,
                                   platform::GetColor(0, 0, 255));
      platform::ShowBackBuffer();
      frames.fetch_add(1);
    }
  });

  const std::vector<std::uint8_t> bmp = kame_test::SdlBmp8(8, 8, {{0, 0, 0}, {255, 0, 0}}, std::vector<std::uint8_t>(64, 1));
  std::vector<int> made;
  // Goes on past 200 graphs until 20 frames are shown, so the threads overlap even if the loader
  // starts late.
  for (int i = 0; i < 200 || frames.load() < 20; ++i) {
    const int graph = platform::CreateGraphFromBmp(bmp.data(), static_cast<int>(bmp.size()));
    ASSERT_NE(graph, -1);
    int pitch = 0;
    void* pixels = nullptr;
    ASSERT_EQ(platform::LockGraph(graph, &pitch, &pixels), 0);
    // Marks pixel 0; pixel 1 stays as decoded and is checked after the join.
    static_cast<std::uint16_t*>(pixels)[0] = static_cast<std::uint16_t>(i);
    platform::UnlockGraph(graph);
    made.push_back(graph);
    // Keeps the newest 50 graphs, so deletion also happens while the loader draws.
    if (made.size() > 50) {
      platform::DeleteGraph(made.front());
      made.erase(made.begin());
    }
  }
  stop.store(true);
  // The loader may be between its clear and its draw when stop is set. Joining lets it finish that
  // frame before the back buffer is read.
  loader.join();

  for (std::size_t k = 0; k < made.size(); ++k) {
    int pitch = 0;
    void* pixels = nullptr;
    ASSERT_EQ(platform::LockGraph(made[k], &pitch, &pixels), 0);
    EXPECT_EQ(static_cast<std::uint16_t*>(pixels)[1], 0xF800);
    platform::UnlockGraph(made[k]);
  }
  EXPECT_EQ(platform::test::BackBufferPixel(10, 10), 0x07E0);
  platform::EndLibrary();
  platform::test::UseRealClock();
}

}  // namespace
