/*
 * Plays a movie in a message loop of its own: each pass checks that the movie still runs, steps
 * the fade, looks for a skip and draws the current picture to the back buffer. All ways out of the
 * loop reach the same closing steps, which delete the movie, put the screen switch back and empty
 * the typed characters.
 */
#include "game/scenes/movie_scene.h"

#include "game/main/screen_trace.h"
#include "media/fade.h"
#include "media/image_slots.h"
#include "media/input_poll.h"
#include "platform/clock.h"
#include "platform/input_keyboard.h"
#include "platform/input_pad.h"
#include "platform/input_text.h"
#include "platform/keys.h"
#include "platform/messages.h"
#include "platform/movie.h"
#include "platform/screen.h"

int PlayMovieScene(const char* path, int skip, int fade) {
  const ScreenTrace trace("PlayMovieScene", path, skip, fade);
  const int movie = platform::OpenMovie(path);
  const int saved_switch = SetGScreenSwitch(0);
  platform::StartMovie(movie);
  SetFade(2, 256, 16);
  platform::ClearTypedChars();
  // Stays -99 only if the messages end the loop before the movie has ended or been skipped.
  int result = -99;
  bool skipped = false;
  while (platform::ProcessMessages() == 0) {
    // A movie that could not be opened is not playing either.
    if (platform::MoviePlaying(movie) != 1) {
      result = 1;
      break;
    }
    UpdateFade();
    if (skip != 0) {
      GInputState.padWord = platform::GetPadState();
      if ((GInputState.padWord | platform::CheckKeyHeld(platform::kKeyReturn)) != 0) {
        result = 1;
        if (!skipped) platform::StopMovie(movie);
        skipped = true;
        if (fade == 0) break;
        SetFade(1, 256, 16);
      }
      if (skipped && GetFadeMode() == 0) break;
    }
    platform::SetDrawTarget(platform::kBackBufferTarget);
    // The corner (639, 479) is exclusive, so the right column and the bottom
    // row keep what was drawn there before.
    platform::DrawMovieStretched(0, 0, 639, 479, movie);
    platform::WaitMs(10);
    platform::ShowBackBuffer();
  }
  platform::DeleteMovie(movie);
  SetGScreenSwitch(saved_switch);
  // A Return that skipped the movie must not reach the next screen as a typed character.
  platform::ClearTypedChars();
  return trace.Leave(result);
}
