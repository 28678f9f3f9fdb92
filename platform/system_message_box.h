#pragma once
// Message boxes.

namespace platform {

enum class MessageBoxIcon { kInformation, kError };

// Shows text under title (both Shift-JIS) with an OK button and waits until
// the user closes it. The same words go to standard error as one line
// "title: text", since a machine without a desktop has no box to show.
void ShowMessageBox(const char* sjis_text, const char* sjis_title, MessageBoxIcon icon);

}  // namespace platform
