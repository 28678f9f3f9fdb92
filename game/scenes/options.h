#pragma once
// The title's options page: sound, special-shot movies and window or full
// screen, each a pair of radio buttons that takes effect at once.

// Loads the page's pictures on its first opening and creates its buttons,
// the radio buttons selected as GameOptions stands.
void OpenOptionsPage();

// Draws the page's background.
void DrawOptionsPage();

// Applies a clicked radio button (ids 6 to 11); other ids do nothing.
void ActOnOptionButton(int id);

// Frees the page's pictures, if they were loaded.
void FreeOptionsPage();
