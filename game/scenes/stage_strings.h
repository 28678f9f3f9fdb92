#pragma once
// Reading the stage table's flag strings: which character types a stage
// allows and how many big items its garage offers.

// 1 when character index of text is '1', else 0 (also for a null text or an
// index outside the text).
int IsFlagChar(const char* text, int index);

// The length of text in bytes; 0 for a null text.
int GetTextLength(const char* text);
