#pragma once
// Shift-JIS (code page 932) text as the desktop wants it.
#include <string>

namespace platform {

// Converts a Shift-JIS string to UTF-8; bytes that form no character are
// skipped. Never reads past the terminating zero.
std::string SjisToUtf8(const char* sjis);

// Converts a UTF-8 string to Shift-JIS; characters outside code page 932
// are skipped.
std::string Utf8ToSjis(const char* utf8);

}  // namespace platform
