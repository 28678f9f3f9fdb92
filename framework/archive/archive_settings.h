#pragma once
// Fixed settings with which the archives the game reads were made.
#include <cstdint>

// The generator seed from which every cipher keying starts.
inline constexpr std::uint32_t kNyxDefaultSeed = 4357;

// The key base of directories and members while no password is given.
inline constexpr char kNyxDefaultPassPhrase[] = "ShellAndCraterKey";

// Appended to the key base to key a directory.
inline constexpr char kNyxDirectoryKeySuffix[] = "DirKey";
