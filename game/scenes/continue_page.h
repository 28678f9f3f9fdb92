#pragma once
// The title's continue page: the row that resumes after the last finished
// stage, and a button for every stage with a recorded clear.

constexpr int kContinueButtonId = 32;
constexpr int kFirstStageButtonId = 33;  // stage i has id 33 + i
constexpr int kLastStageButtonId = 47;

// The title's result for the continue row after stage last_stage: 33 +
// last_stage (the next stage), or 32 (stage 0) when that would be 47 or more.
int ContinueResult(int last_stage);

// time_ms as "hh:mm:ss" of whole seconds, cut to its first eight characters
// (hours of three digits or more, and negative times, overrun the form).
void FormatPlayTime(int time_ms, char (&text)[9]);

// Loads the page's pictures on its first opening and creates its buttons.
void OpenContinuePage();

// Draws the page: background, the last play's row and the chapter names.
void DrawContinuePage();

// The title's result for a clicked continue row (32) or stage button
// (33..47): 32 + the stage index to start, logged. -1 for any other id.
int ChooseContinueButton(int id);

// Frees the page's pictures, if they were loaded.
void FreeContinuePage();
