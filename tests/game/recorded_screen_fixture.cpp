/*
 * Plays a script against a screen's frame loop and records what it shows. The platform hands shown
 * frames to a plain function, so script and recording live in file-level variables, which SetUp
 * and TearDown clear to keep one test's frames out of the next. ObserveFrame stores a frame, then
 * runs the actions due at that count. Other helpers draw reference pictures into the back buffer
 * or work out slot use from the captured log.
 */
#include "recorded_screen_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "media/fade.h"
#include "media/garc.h"
#include "media/image_slots.h"
#include "media/music.h"
#include "platform/draw_state.h"
#include "platform/input_mouse.h"
#include "platform/input_test_seams.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/test_events.h"
#include "platform/test_seams.h"
#include "tests/support/test_images.h"
#include "tools/gca/archive_writer.h"
#include "tools/gca/marker_block.h"
#include "tools/gca/save_file.h"

namespace {

constexpr int kScreenWidth = 640;

// Keyed by frame number from 1; actions for the same frame run in the order they were added.
std::map<int, std::vector<std::function<void()>>> g_actions;
std::vector<ShownFrame> g_frames;

// A screen that never leaves is closed after this many frames.
constexpr std::size_t kMaxFrames = 300;

// The frame is stored before the lookup, so the list's size is its number: the first frame runs
// the actions under 1. Once 300 are held, a further frame is neither stored nor scripted and asks
// for the close again.
void ObserveFrame(const std::uint16_t* pixels) {
  if (g_frames.size() >= kMaxFrames) {
    platform::test::InjectWindowClose();
    return;
  }
  g_frames.push_back({GetFadeBright(), std::vector<std::uint16_t>(pixels, pixels + kScreenWidth * 480)});
  const auto due = g_actions.find(static_cast<int>(g_frames.size()));
  if (due == g_actions.end()) return;
  // An action may script a later frame, but adding to this one or clearing the script would
  // invalidate the list being walked.
  for (const auto& action : due->second) action();
}

}  // namespace

void RecordedScreenTest::SetUp() {
  TempGameDataTest::SetUp();
  // unlink takes away just the name and refuses a directory, so this also checks that the base
  // fixture left a link or file here.
  ASSERT_EQ(unlink("data"), 0);
  ASSERT_EQ(mkdir("data", 0755), 0);
  ClearScript();
  SetFade(0, 255, 0);
  platform::test::ObserveShownFrames(&ObserveFrame);
}

void RecordedScreenTest::TearDown() {
  platform::test::ObserveShownFrames(nullptr);
  ClearScript();
  StopGMusic();
  platform::SetKeepRunningWhileInactive(false);
  TempGameDataTest::TearDown();
}

void RecordedScreenTest::UseGameMusic() {
  // rmdir takes only an empty real directory, so this works once per test and before anything is
  // put in it.
  ASSERT_EQ(rmdir("data"), 0);
  ASSERT_EQ(symlink((GameDirectory() + "/data").c_str(), "data"), 0);
}

void RecordedScreenTest::ClearScript() {
  g_actions.clear();
  g_frames.clear();
}

void RecordedScreenTest::AfterFrame(int n, std::function<void()> action) { g_actions[n].push_back(std::move(action)); }

namespace {

// A left-button event that leaves the mouse where it is: addressed to no
// window, it carries no position the platform would take.
void InjectLeftButton(bool down) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  platform::test::InjectEvent(event);
}

}  // namespace

// The mouse is put on the screen pixel itself, so that the click lands there
// in full screen as well as in a window.
void RecordedScreenTest::ClickAfterFrame(int n, int x, int y) {
  AfterFrame(n, [x, y] {
    platform::SetMousePosition(x, y);
    InjectLeftButton(true);
  });
  AfterFrame(n + 1, [] { InjectLeftButton(false); });
}

void RecordedScreenTest::HoldKey(SDL_Scancode key) {
  platform::test::InjectKey(key, true);
  platform::ProcessMessages();
}

const std::vector<ShownFrame>& RecordedScreenTest::Frames() { return g_frames; }

std::vector<std::uint16_t> RecordedScreenTest::Region(const std::vector<std::uint16_t>& pixels, int x, int y, int w,
                                                    int h) {
  std::vector<std::uint16_t> region;
  region.reserve(static_cast<std::size_t>(w) * h);
  for (int row = y; row < y + h; ++row) {
    // The region must lie inside the picture: with x + w above 640 a row would run on into the
    // next. Region (10, 2) starts at 2 * 640 + 10 = 1290.
    const auto start = pixels.begin() + row * kScreenWidth + x;
    region.insert(region.end(), start, start + w);
  }
  return region;
}

std::vector<std::vector<std::uint16_t>> RecordedScreenTest::DrawnCells(const char* member, int cells, int across, int w,
                                                                     int h) {
  std::vector<std::vector<std::uint16_t>> drawn;
  // Rows are rounded up: 10 cells in rows of 4 need (10 + 3) / 4 = 3.
  const int slot = LoadGDivImage(member, cells, across, (cells + across - 1) / across, w, h, 1, -1);
  if (slot == -1) return drawn;
  platform::SetDrawBrightness(255, 255, 255);
  for (int cell = 0; cell < cells; ++cell) {
    // Cleared per cell, or pixels that a cell leaves unpainted would show the previous one.
    platform::ClearDrawScreen();
    DrawGDivImage(cell, 0, 0, slot, 0);
    drawn.push_back(Region(platform::test::BackBufferCopy(), 0, 0, w, h));
  }
  FreeGImage(slot);
  return drawn;
}

std::vector<std::uint16_t> RecordedScreenTest::DrawnPicture(const char* member) {
  const int slot = LoadGImage(member, 1, -1, 0, 0);
  if (slot == -1) return {};
  platform::SetDrawBrightness(255, 255, 255);
  platform::ClearDrawScreen();
  DrawGImage(0, 0, slot, 0);
  FreeGImage(slot);
  return platform::test::BackBufferCopy();
}

int RecordedScreenTest::UseArchiveWithoutScreens() {
  const std::string bmp = MakeFlatBmp(8, 8, {{0, 0, 0}, {200, 40, 40}}, 1);
  const auto archive =
      gca::WriteArchive({gca::NamedMember("keep.bmp", std::vector<std::uint8_t>(bmp.begin(), bmp.end()))});
  gca::SaveFile(Directory() + "/bare.lib", gca::EmbedArchive({}, archive.bytes));
  CloseGArc(GameArchiveSlot);
  GameArchiveSlot = OpenGArc("bare.lib");
  EXPECT_GE(GameArchiveSlot, 0);
  const int slot = LoadGImage("keep.bmp", 1, -1, 0, 0);
  EXPECT_GE(slot, 0);
  return slot;
}

bool RecordedScreenTest::SlotUsed(int slot) {
  int w = 0;
  int h = 0;
  return GetGImageSize(slot, &w, &h) == 0;
}

RecordedScreenTest::SlotTraffic RecordedScreenTest::TakeSlotTraffic() {
  SlotTraffic traffic;
  for (const std::string& line : platform::test::TakeCapturedLog()) {
    // The slot number is looked for after the last space, so spaces in a member name do not
    // matter.
    const std::size_t mark = line.rfind(' ');
    if (mark == std::string::npos) continue;
    int slot = -1;
    if (std::sscanf(line.c_str() + mark, " %d.", &slot) != 1) continue;
    if (line.rfind("load ", 0) == 0 && line.find(" to ") != std::string::npos) {
      traffic.loaded.insert(slot);
      traffic.stillLoaded.insert(slot);
    } else if (line.rfind("delete ", 0) == 0) {
      // Lines are taken in order, so a slot loaded, deleted and loaded again ends up in both sets;
      // deleting one loaded before this call changes nothing.
      traffic.stillLoaded.erase(slot);
    }
  }
  return traffic;
}
