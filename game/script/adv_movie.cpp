// A movie drawn into a window, with the window switch forbidden while it
// plays.
#include "game/script/adv_state.h"
#include "media/image_slots.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/movie.h"

namespace {

// The flag lets this be called repeatedly while putting the saved setting back just once.
void RestoreScreenSwitch() {
  if (Adv.screenSwitchSaved == 0) return;
  SetGScreenSwitch(Adv.savedScreenSwitch);
  Adv.screenSwitchSaved = 0;
}

void DeleteAdvMovie() {
  platform::DeleteMovie(Adv.movieGraph);
  Adv.movieGraph = -1;
}

}  // namespace

void StartAdvMovie(int window, const char* path) {
  // Must come before the save below: with a movie open the switch is already forbidden, and saving
  // that 0 would lose the earlier setting.
  CloseAdvMovie();
  Adv.movieGraph = platform::OpenMovie(path);
  Adv.movieWindow = window;
  Adv.savedScreenSwitch = SetGScreenSwitch(0);
  Adv.screenSwitchSaved = 1;
  if (Adv.movieGraph != -1) platform::StartMovie(Adv.movieGraph);
  Adv.state = kAdvMovie;
}

void DrawAdvMovie(int pressed) {
  if (Adv.movieGraph == -1) return;
  if (platform::MoviePlaying(Adv.movieGraph) == 1 && pressed == 0) {
    const AdvWindow& w = AdvWindows[Adv.movieWindow];
    // The far corner is the window's last pixel: x 10 and w 320 give 329.
    platform::DrawMovieStretched(w.x, w.y, AdvAdd(w.x, w.w - 1LL), AdvAdd(w.y, w.h - 1LL), Adv.movieGraph);
    return;
  }
  platform::StopMovie(Adv.movieGraph);
  // Lets the movie's player settle before its graph goes.
  for (int i = 0; i < 10 && platform::ProcessMessages() == 0; ++i) platform::WaitMs(10);
  DeleteAdvMovie();
  RestoreScreenSwitch();
  Adv.state = kAdvRunning;
}

// Unlike the end in DrawAdvMovie it leaves the state alone, and it does nothing when no movie is
// open and no switch is saved.
void CloseAdvMovie() {
  if (Adv.movieGraph != -1) {
    platform::StopMovie(Adv.movieGraph);
    DeleteAdvMovie();
  }
  RestoreScreenSwitch();
}
