#pragma once
// How the archive front end reaches archives: normally the framework's facade
// and marker search; tests substitute in-memory archives here.
#include <cstdint>
#include <string>

class NyxArchive;

using GArcFacadeFactory = NyxArchive* (*)();
using GArcOffsetFinder = std::uint32_t (*)(const std::string& path);

// Null for either restores the framework's own.
void SetGArcBackend(GArcFacadeFactory factory, GArcOffsetFinder finder);

NyxArchive* MakeGArcFacade();
std::uint32_t FindGArcOffset(const std::string& path);
