#pragma once
// Story scenes: a Shift-JIS script member of the game archive played with
// pictures in windows, lip-sync chips, typed text, voices, music, fades and
// movies, in a frame loop of its own.

// Puts every window's picture and every chip's sheet back to none; once at
// start-up, before the first scene.
void ResetAdvLayers();

// Plays the script member to its end and frees what it loaded. Returns 0
// when the script ended or Esc was held, -1 when the member cannot be
// loaded (nothing is shown), -99 when the window was closed.
int RunAdvScene(const char* name);
