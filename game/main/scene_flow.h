#pragma once
// The scene flow: the screens the program passes through, chosen by the
// code each screen returns, from the title until a screen ends the program.

// The screens the flow runs: the program's own, or stand-ins for tests.
struct GameScreens {
  int (*titleMenu)();                    // 1 new game, 32 + i stage i, -1 quit
  int (*advScene)(const char* script);   // 0 ended, -1 missing, -99 end the program
  int (*characterSelect)(int stage);     // 0..3 the character, -1 back to the title, -99 end
  int (*battle)(int stage);              // 1 won, -1 lost, 0 the window is closing
  int (*battleContinue)();               // 1 retry, -1 give up, -99 end
  int (*rateBattle)(int stage);          // 1 go on, -99 end
  int (*ending)();                       // -1 back to the title, -99 end
};

// The program's own screens.
extern const GameScreens kGameScreens;

// Runs the flow from the title, at stage 0, until a screen ends the program.
void RunSceneFlow(const GameScreens& screens);
