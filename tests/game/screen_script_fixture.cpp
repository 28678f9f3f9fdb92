/*
 * Plays queued steps against a running screen, one for each shown frame, and finds the main colour
 * of a screen area or an archive picture. The constructor registers Observe, which gets no context
 * of its own and so finds its script through g_active; this allows one live script at a time.
 * Screen and picture colours are both counted as RGB565 and go through MostFrequent, so a test can
 * compare them directly.
 */
#include "screen_script_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "media/garc.h"
#include "platform/input_test_seams.h"
#include "platform/test_seams.h"
#include "tests/support/test_images.h"

namespace {

ScreenScript* g_active = nullptr;
constexpr int kFramesAllowedAfterSteps = 3000;

// A tie goes to the smallest colour value, since the map is walked in ascending order and only a
// greater count replaces the best. An empty map gives 0.
std::uint16_t MostFrequent(const std::map<std::uint16_t, int>& counts) {
  std::uint16_t best = 0;
  int most = -1;
  for (const auto& [colour, count] : counts) {
    if (count > most) {
      best = colour;
      most = count;
    }
  }
  return best;
}

std::uint32_t Le32(const unsigned char* p) {
  // The top byte is cast before its shift because a value of 128 or more would not fit a signed
  // int.
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The most frequent colour of a rectangle of an 8-bit bottom-up BMP member;
// w or h of 0 reach to the picture's edge.
std::uint16_t PictureColour(const char* member, int left, int top, int w, int h) {
  int size = 0;
  auto* bytes = static_cast<unsigned char*>(LoadGArc(GameArchiveSlot, member, &size));
  // 54 bytes are the 14-byte file header and the 40-byte info header, so the fields read below lie
  // inside the buffer.
  if (bytes == nullptr || size < 54) {
    std::free(bytes);
    ADD_FAILURE() << member << " cannot be read";
    return 0;
  }
  const std::uint32_t offset = Le32(bytes + 10);
  const int width = static_cast<int>(Le32(bytes + 18));
  const int height = static_cast<int>(Le32(bytes + 22));
  // BMP rows are padded to a multiple of four bytes: a width of 210 takes 212.
  const int stride = (width + 3) / 4 * 4;
  if (w == 0) w = width;
  if (h == 0) h = height;
  if (bytes[28] != 8 || height <= 0 || left + w > width || top + h > height ||
      offset + static_cast<std::size_t>(stride) * height > static_cast<std::size_t>(size)) {
    std::free(bytes);
    ADD_FAILURE() << member << " is not the 8-bit picture expected";
    return 0;
  }
  std::map<std::uint16_t, int> counts;
  for (int y = top; y < top + h; ++y) {
    // The rows are stored bottom-up, so y = 0, the top, is the last one in the file.
    const unsigned char* row = bytes + offset + static_cast<std::size_t>(height - 1 - y) * stride;
    for (int x = left; x < left + w; ++x) {
      // Palette entries are four bytes in the order blue, green, red, unused, hence the reversed
      // indexes.
      const unsigned char* entry = bytes + 54 + 4 * row[x];
      ++counts[Rgb565(entry[2], entry[1], entry[0])];
    }
  }
  std::free(bytes);
  return MostFrequent(counts);
}

}  // namespace

ScreenScript::ScreenScript() {
  g_active = this;
  platform::test::ObserveShownFrames(Observe);
}

ScreenScript::~ScreenScript() {
  platform::test::ObserveShownFrames(nullptr);
  g_active = nullptr;
}

ScreenScript& ScreenScript::Then(std::function<void()> action) {
  steps_.push_back(std::move(action));
  return *this;
}

ScreenScript& ScreenScript::Wait(int frames) {
  // Each empty step uses up one frame, so Wait(3) holds the next step back by three.
  for (int i = 0; i < frames; ++i) Then([] {});
  return *this;
}

ScreenScript& ScreenScript::Click(int x, int y) {
  Then([x, y] {
    platform::test::InjectMouseMotion(x, y);
    platform::test::InjectMouseButton(SDL_BUTTON_LEFT, true, x, y);
  });
  return Then([x, y] { platform::test::InjectMouseButton(SDL_BUTTON_LEFT, false, x, y); });
}

ScreenScript& ScreenScript::Tap(SDL_Scancode key) {
  Then([key] { platform::test::InjectKey(key, true); });
  return Then([key] { platform::test::InjectKey(key, false); });
}

ScreenScript& ScreenScript::Close() {
  return Then([] { platform::test::InjectWindowClose(); });
}

void ScreenScript::Observe(const std::uint16_t*) {
  ScreenScript* script = g_active;
  if (script == nullptr) return;
  ++script->frames_;
  if (!script->steps_.empty()) {
    // The step leaves the queue before it runs, so it may queue further steps itself.
    std::function<void()> step = std::move(script->steps_.front());
    script->steps_.pop_front();
    step();
    return;
  }
  // Testing for equality reports the failure and injects the close once, even if more frames are
  // shown before the screen ends.
  if (++script->framesAfterSteps_ == kFramesAllowedAfterSteps) {
    ADD_FAILURE() << "the screen did not end after its script";
    platform::test::InjectWindowClose();
  }
}

std::uint16_t DominantScreenColour(int x, int y, int w, int h) {
  std::map<std::uint16_t, int> counts;
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) ++counts[platform::test::BackBufferPixel(i, j)];
  }
  return MostFrequent(counts);
}

std::uint16_t MemberCellColour(const char* member, int across, int cell_w, int cell_h, int cell) {
  // Cell 7 of a sheet 5 across with 128 x 128 cells is column 2, row 1, so its corner is (256,
  // 128).
  return PictureColour(member, cell % across * cell_w, cell / across * cell_h, cell_w, cell_h);
}

std::uint16_t MemberColour(const char* member) { return PictureColour(member, 0, 0, 0, 0); }
