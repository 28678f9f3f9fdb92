#pragma once
// The back button of the title's options, continue and results pages.

constexpr int kBackButtonId = 99;

// Creates the back button at (x, 448) from the page's back-button sheet.
// Returns its button slot, or -1 when every slot is taken.
int CreateBackButton(int x, int sheet);
