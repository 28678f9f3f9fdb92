#pragma once
// Shift-JIS byte classes, so that a search for a single-byte character such
// as a backslash never stops at the second byte of a double-byte character.

// 1 when the low byte of c is 0x81-0x9F or 0xE0-0xF5, else 0.
int SjisIsLeadByte(int c);

// 1 when the low byte of c is 0x40-0x7E or 0x80-0xFC, else 0.
int SjisIsTrailByte(int c);

// Index of the last single byte c in the zero-terminated text, stepping over
// double-byte characters (a lead byte followed by a trail byte); -1 when
// there is none or text is null. A search for 0 finds the terminator.
int SjisFindLastChar(const char* text, int c);
