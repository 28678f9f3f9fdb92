#pragma once
// Whole battles on the generated game data, driven from the battle's frame
// observer. Each test starts from the program-start battle state with the
// panel images and battle resources loaded, an empty garage, character 0
// and movies on; the movie files are there, the music files are not. A
// frame step may set up state and inject input: keys and mouse events it
// injects reach the battle two frames later (the next frame's message pump
// takes them, the frame after reads them).
#include <SDL.h>

#include <functional>

#include "game_data_fixture.h"

class BattleSceneTest : public TempGameDataTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs RunBattle(stage), calling step after every frame. A battle still
  // running after cap frames gets a window close and fails the test.
  // Returns RunBattle's result.
  static int Battle(int stage, const std::function<void()>& step, int cap = 3000);
  // Sets the battle of stage up and leaves it before its first frame (the
  // window is closed): the battle state stands as the set-up left it, and
  // the panel can be run by hand. Returns RunBattle's result.
  static int SetUpOnly(int stage);

  // Tank 0 stands ready on its own turn, the fade-in over.
  static bool PlayerReady();
  // Key presses and releases as the window system sends them.
  static void Press(SDL_Scancode key);
  static void Release(SDL_Scancode key);
  // The mouse to (x, y), without buttons.
  static void MoveMouse(int x, int y);
  // Whether the sound slot is playing.
  static bool Sounding(int slot);
  // Whether cell of the image sheet is what the back buffer shows last at
  // (x, y), w x h: drawing the cell there again changes (almost) nothing,
  // and the place is not of one colour. Only the part on the screen counts.
  static bool CellShownAt(int sheet, int cell, int x, int y, int w, int h);
};

// The panel run by hand over stage 0's set-up (left at once, the window
// closed), on the player's first turn (type 0: life 950, max power 40),
// with a garage of items 0, 3, none and 5, the fade over and no sound on.
class BattlePanelTest : public BattleSceneTest {
 protected:
  void SetUp() override;

  // One frame of the panel over a cleared screen: 33 ms pass, the clock,
  // the events and the input poll are updated, the panel runs.
  static void Frame();
  // A key held through one frame.
  static void Tap(SDL_Scancode key);
};
