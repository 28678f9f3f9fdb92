#pragma once
// The archive front end: up to 16 open archives in numbered slots, each with
// an index of its members by normalised lower-case name, found by bisection.
#include <cstdint>

class NyxArchive;

constexpr int kGArcSlotCount = 16;

struct GArcEntry {
  int memberIndex;      // the member's number in the facade
  char* name;           // normalised: prefix removed, lower case, "/" separators
  std::uint64_t size;   // the member's unpacked size
};

struct GArcSlot {
  int flags;            // bit 0 while open
  int references;
  char* path;
  char* prefix;         // ends in "/" once the index is built
  std::uint32_t dataOffset;
  std::uint32_t entryCount;
  NyxArchive* facade;
  GArcEntry** sortedIndex;
  GArcEntry* entries;
};

// The archive slot of "data.lib", opened once at start-up (defined by the game).
extern int GameArchiveSlot;

void InitGArc();
int OpenGArc(const char* path);
// A new buffer of size + 4 bytes holding the member and a 0 byte after it, or
// null; the caller frees it with free(). The size is stored when given.
void* LoadGArc(int slot, const char* name, int* size);
int CloseGArc(int slot);
int FindGArcSlot(const char* path);
int CompareGArcEntry(const void* a, const void* b);
