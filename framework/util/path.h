#pragma once
// Paths as the program writes them: Shift-JIS byte strings with backslash
// separators, resolved against a process-wide base directory that starts
// empty (names then stay as they are and the system resolves relative names
// against the current directory).
#include <string>

// directory + name when directory is empty or ends in a single-byte
// backslash or colon, else directory + backslash + name.
std::string JoinPath(const std::string& directory, const std::string& name);

// A UNC name (two leading backslashes) or a name holding a colon stays as it
// is; a name rooted with one backslash gets the drive part of the base
// directory (up to its last colon); any other name is joined to the base.
std::string MakeFullPath(const std::string& path);

// 1 when an entry matches MakeFullPath(path), else 0. Directories count, and
// '*' and '?' match as wildcards; every other character is literal.
int FileExists(const std::string& path);

// Replaces the base directory; safe against MakeFullPath on other threads.
void SetBaseDirectory(const std::string& directory);

// The path with every single-byte backslash turned into a slash, for the
// system calls; second bytes of double-byte characters stay as they are.
std::string ToSystemPath(const std::string& path);
