#pragma once
// Runs a screen's frame loop under a script and keeps what it showed:
// actions (injected input, a window close) that run after a given frame was
// shown, and a copy of every shown frame with the fade brightness it was
// shown at, for exact comparison with the pictures' own cells. A screen
// still running after 300 frames gets a window close. The music files are
// left out (loading a song takes a third of a second or more, and every
// screen starts one); UseGameMusic brings them back.
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include <SDL.h>

#include "game_data_fixture.h"

// A frame as it was shown.
struct ShownFrame {
  int brightness;  // the fade's brightness at that time
  std::vector<std::uint16_t> pixels;
};

class RecordedScreenTest : public TempGameDataTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs action after frame n (1 the first) was shown, before the screen
  // handles its messages.
  static void AfterFrame(int n, std::function<void()> action);
  // Puts the game's "data" folder, with the music, back in the directory.
  void UseGameMusic();
  // Forgets the frames shown and the actions not yet run, for the next run.
  static void ClearScript();
  // Presses the left button over (x, y) after frame n and releases it after
  // frame n + 1: a button there is pressed in frame n + 1 and clicked in n + 2.
  static void ClickAfterFrame(int n, int x, int y);
  // Holds the key from the screen's first frame on.
  static void HoldKey(SDL_Scancode key);

  static const std::vector<ShownFrame>& Frames();

  // The w x h region at (x, y) of a 640 x 480 picture.
  static std::vector<std::uint16_t> Region(const std::vector<std::uint16_t>& pixels, int x, int y, int w, int h);
  // What the cells of a sheet (cells in rows of across) look like drawn at
  // full brightness; an empty list when it cannot be loaded.
  static std::vector<std::vector<std::uint16_t>> DrawnCells(const char* member, int cells, int across, int w, int h);
  // The whole picture drawn at full brightness; empty when it cannot be loaded.
  static std::vector<std::uint16_t> DrawnPicture(const char* member);

  // Puts an archive that holds only "keep.bmp" in place of the game's and
  // loads that picture, as the battle resources stand loaded beside a screen;
  // every member a screen asks for is then missing. Returns its slot.
  int UseArchiveWithoutScreens();
  // Whether the image slot is in use.
  static bool SlotUsed(int slot);

  // The image slots loaded and freed since the last call, from the log.
  struct SlotTraffic {
    std::set<int> loaded;
    std::set<int> stillLoaded;
  };
  static SlotTraffic TakeSlotTraffic();
};
