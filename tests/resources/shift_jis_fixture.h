#pragma once
// Reading the resources' Shift-JIS texts in the tests.
#include <string>

// UTF-8 of a Shift-JIS text, by the system's converter; a text that is not
// valid Shift-JIS fails the current test.
std::string Utf8Of(const std::string& sjis);
