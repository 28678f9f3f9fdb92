#pragma once
// The program's string resources (Shift-JIS texts by number).

namespace resources {

constexpr int kTitleString = 1;  // the window title

// Copies string resource id into buffer (size bytes), terminated; a text
// longer than size - 1 bytes is cut before the first character that does
// not fit whole. Returns the bytes copied, 0 when there is no such string.
int LoadStringResource(int id, char* buffer, int size);

}  // namespace resources
