#pragma once
// The frame loop of the screens after a battle: a fade in from black, the
// answer, a fade out before leaving, and the window's close.

class ScreenFrame {
 public:
  // Starts the fade in from black, selects the back buffer and empties the
  // typed characters.
  ScreenFrame();

  // Begins a frame by stepping the fade; once the screen is leaving and
  // the fade in has ended at full brightness, the fade out starts. Returns
  // false once the fade out has ended at black: the screen leaves without
  // drawing this frame.
  bool Begin();

  // Gives the screen its answer, or replaces an earlier one; from now on it
  // is leaving.
  void Answer(int answer);

  // Makes this frame the last one, without a fade.
  void StopAfterThisFrame();

  // Ends a frame: shows the back buffer, waits 10 ms and handles the
  // window's messages. Returns false when the loop must end (the window was
  // closed, or StopAfterThisFrame was called).
  bool End();

  // The answer, or -99 (the program must end) when the screen has none.
  int Result() const;

 private:
  int answer_ = 0;
  bool answered_ = false;
  bool fadingOut_ = false;
  bool lastFrame_ = false;
};

// The pictures of a screen with two buttons: a background and a sheet of
// 2 x 2 button cells of w x h, loaded when made (a missing one holds -1);
// the buttons are reset then, for the screen to make its own. When gone it
// frees the pictures and resets the buttons again.
class ButtonScreenPictures {
 public:
  ButtonScreenPictures(const char* background_member, const char* sheet_member, int w, int h);
  ~ButtonScreenPictures();
  ButtonScreenPictures(const ButtonScreenPictures&) = delete;
  ButtonScreenPictures& operator=(const ButtonScreenPictures&) = delete;

  int background;  // image slots
  int buttons;
};
