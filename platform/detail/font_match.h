#pragma once
// Finding an installed font file for a Windows face name.
#include <string>

namespace platform::detail {

struct FontFile {
  std::string path;  // empty: none
  int index = 0;     // the face inside a font collection
};

// The installed font that fontconfig matches best to the face name (UTF-8)
// when Japanese text is asked for, provided that font covers Japanese.
FontFile FindJapaneseFont(const std::string& face_utf8);

// Frees fontconfig's data; the next search loads it again.
void CloseFontMatching();

}  // namespace platform::detail
