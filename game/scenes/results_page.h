#pragma once
// The title's results page: the rank and character of every stage with a
// recorded clear, and the overall rank.

// The overall rank 0..4 (0 the best): 4 - S / 15, S the sum of 4 - rank over
// the recorded stages (a stage without a record counts as rank 4).
int OverallRank();

// Loads the page's pictures on its first opening and creates its button.
void OpenResultsPage();

// Draws the page: background, the stages' ranks and the overall rank.
void DrawResultsPage();

// Frees the page's pictures, if they were loaded.
void FreeResultsPage();
