#pragma once
// Driving a modal screen in a test. A ScreenScript runs one step each time
// the screen shows a frame; the events a step injects reach the screen with
// its next message pump. The colour helpers tell which picture was drawn
// where: every cell of the generated pictures has a dominant colour that no
// other cell has.
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <functional>

class ScreenScript {
 public:
  // Observes the shown frames until destroyed. A screen still running 3000
  // frames after the last step gets a window close and fails the test.
  ScreenScript();
  ~ScreenScript();
  ScreenScript(const ScreenScript&) = delete;
  ScreenScript& operator=(const ScreenScript&) = delete;

  // Runs action at the next frame that has no step yet.
  ScreenScript& Then(std::function<void()> action);
  // Lets frames frames go by.
  ScreenScript& Wait(int frames);
  // The mouse to (x, y) with the left button pressed on one frame, released
  // on the next.
  ScreenScript& Click(int x, int y);
  // The key pressed on one frame, released on the next.
  ScreenScript& Tap(SDL_Scancode key);
  ScreenScript& Close();

  // Frames shown since the script was made.
  int Frames() const { return frames_; }
  // Frames shown after the frame that ran the last step.
  int FramesAfterSteps() const { return framesAfterSteps_; }

 private:
  static void Observe(const std::uint16_t* pixels);

  std::deque<std::function<void()>> steps_;
  int frames_ = 0;
  int framesAfterSteps_ = 0;
};

// The most frequent RGB565 colour of the back buffer in the rectangle.
std::uint16_t DominantScreenColour(int x, int y, int w, int h);

// The most frequent colour (as RGB565) of a cell of a picture of the game
// archive, a sheet laid out across cells of cell_w x cell_h. A whole
// picture is cell 0 of a sheet of its own size. Fails the test and returns
// 0 when the member cannot be read.
std::uint16_t MemberCellColour(const char* member, int across, int cell_w, int cell_h, int cell);
std::uint16_t MemberColour(const char* member);
