/*
 * Opens archives, indexes their member names and loads members into fresh buffers. OpenGArc gets a
 * slot from FindGArcSlot, and OpenSlot fills it: it copies the names, normalises them and sorts
 * pointers to them. LoadGArc normalises the wanted name, searches that order and has the facade
 * extract the member. An archive opened again shares its slot, so each successful OpenGArc needs
 * its own CloseGArc, and the last one frees everything.
 */
#include "media/garc.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "framework/archive/nyx_archive.h"
#include "framework/util/sjis.h"
#include "media/garc_backend.h"
#include "platform/log.h"

namespace {

// Every game member is far smaller; anything larger is refused like a
// buffer that cannot be allocated.
constexpr std::uint64_t kMaxMemberSize = 64u << 20;

GArcSlot g_slots[kGArcSlotCount];

char* CopyText(const char* text, std::size_t length) {
  char* copy = static_cast<char*>(std::malloc(length + 1));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

char* CopyText(const char* text) { return CopyText(text, std::strlen(text)); }

// Lowers A..Z in place and, when asked, turns backslashes into "/"; the
// second byte of a double-byte Shift-JIS character is left alone, since it
// may fall in either range.
void NormaliseName(char* name, bool convert_backslashes) {
  for (unsigned char* p = reinterpret_cast<unsigned char*>(name); *p != 0; ++p) {
    // The test of p[1] keeps a lead byte at the very end from carrying the loop past the
    // terminator.
    if (SjisIsLeadByte(*p) && p[1] != 0) {
      ++p;
      continue;
    }
    if (*p >= 0x41 && *p <= 0x5A) {
      *p = static_cast<unsigned char>(*p + 32);
    } else if (convert_backslashes && *p == 0x5C) {
      *p = 0x2F;
    }
  }
}

// ASCII-only case-insensitive comparison, bytes otherwise as they are.
bool SamePathIgnoringAsciiCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char ca = static_cast<unsigned char>(*a);
    unsigned char cb = static_cast<unsigned char>(*b);
    if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca + 32);
    if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb + 32);
    if (ca != cb) return false;
    if (ca == 0) return true;
  }
}

// The prefix of member names that belong to the archive's own directory: the
// path up to its last ".", which becomes a backslash ("data.lib" gives
// "data\"). A path without "." has no prefix.
char* MakePrefix(const char* path) {
  const char* dot = std::strrchr(path, '.');
  if (dot == nullptr) return CopyText("");
  // The extra 1 takes the dot along, and the next line overwrites it.
  char* prefix = CopyText(path, static_cast<std::size_t>(dot - path) + 1);
  if (prefix != nullptr) prefix[dot - path] = '\\';
  return prefix;
}

// Also works on a half-built slot: free() accepts null, and entryCount covers just the names
// attempted so far. The final clearing also resets flags, which marks the slot free.
void FreeSlotContents(GArcSlot& slot) {
  if (slot.facade != nullptr) {
    slot.facade->Destroy();
    delete slot.facade;
  }
  if (slot.entries != nullptr) {
    for (std::uint32_t i = 0; i < slot.entryCount; ++i) std::free(slot.entries[i].name);
  }
  std::free(slot.entries);
  std::free(slot.sortedIndex);
  std::free(slot.path);
  std::free(slot.prefix);
  std::memset(&slot, 0, sizeof slot);
}

// Fills a slot that FindGArcSlot has zeroed. The facade enters the slot on failure, for
// FreeSlotContents to destroy, or at the very end. The flags are set last, so a slot that failed
// midway stays free.
int OpenSlot(int index, const char* path) {
  GArcSlot& slot = g_slots[index];
  NyxArchive* facade = MakeGArcFacade();
  if (facade == nullptr) return -1;
  const auto fail = [&] {
    slot.facade = facade;
    FreeSlotContents(slot);
    return -1;
  };
  if (facade->Init() == 0) return fail();
  facade->SetPath(path);
  const std::uint32_t offset = FindGArcOffset(path);
  if (offset == 0) return fail();
  facade->SetBaseOffset(offset);

  const std::uint32_t count = facade->GetCount();
  // calloc checks count x size for overflow; a count of 0 still gives arrays.
  slot.sortedIndex = static_cast<GArcEntry**>(std::calloc(static_cast<std::size_t>(count) + 1, sizeof(GArcEntry*)));
  slot.entries = static_cast<GArcEntry*>(std::calloc(static_cast<std::size_t>(count) + 1, sizeof(GArcEntry)));
  char* prefix = MakePrefix(path);
  char* path_copy = CopyText(path);
  slot.prefix = prefix;
  slot.path = path_copy;
  if (slot.sortedIndex == nullptr || slot.entries == nullptr || prefix == nullptr || path_copy == nullptr) {
    return fail();
  }
  const std::size_t prefix_length = std::strlen(prefix);
  for (std::uint32_t i = 0; i < count; ++i) {
    GArcEntry& entry = slot.entries[i];
    entry.memberIndex = static_cast<int>(i);
    entry.size = facade->GetSize(static_cast<int>(i));
    const std::string stored = facade->GetName(static_cast<int>(i));
    const char* rest = stored.c_str();
    // Compared before normalising, while the prefix still ends in a backslash, so the case must
    // match: for data.lib, data\Img\A.bmp is indexed as img/a.bmp.
    if (prefix_length > 0 && stored.size() >= prefix_length && std::memcmp(rest, prefix, prefix_length) == 0) {
      rest += prefix_length;
    }
    entry.name = CopyText(rest);
    slot.entryCount = i + 1;  // so that a failure below frees the names made so far
    if (entry.name == nullptr) return fail();
    NormaliseName(entry.name, true);
    // The index holds pointers into entries, so that array must not be moved or resized while the
    // slot is open.
    slot.sortedIndex[i] = &entry;
  }
  slot.entryCount = count;
  std::qsort(slot.sortedIndex, count, sizeof(GArcEntry*), CompareGArcEntry);
  if (prefix_length > 0) prefix[prefix_length - 1] = '/';
  slot.dataOffset = offset;
  slot.facade = facade;
  slot.references = 1;
  slot.flags = 1;
  return index;
}

}  // namespace

// Drops the flags without freeing anything, so it belongs before the first open.
void InitGArc() {
  for (GArcSlot& slot : g_slots) slot.flags = 0;
}

// Yields the open slot of the same path, else the lowest free slot, zeroed, else -1. The caller
// tells the first two apart by bit 0 of flags.
int FindGArcSlot(const char* path) {
  int free_slot = -1;
  for (int i = 0; i < kGArcSlotCount; ++i) {
    if ((g_slots[i].flags & 1) == 0) {
      if (free_slot < 0) free_slot = i;
    } else if (SamePathIgnoringAsciiCase(g_slots[i].path, path)) {
      return i;
    }
  }
  if (free_slot >= 0) std::memset(&g_slots[free_slot], 0, sizeof(GArcSlot));
  return free_slot;
}

int OpenGArc(const char* path) {
  if (path == nullptr) return -1;
  const int index = FindGArcSlot(path);
  if (index < 0) {
    platform::LogPrintf("GArc: can't open '%s'", path);
    return -1;
  }
  GArcSlot& slot = g_slots[index];
  if ((slot.flags & 1) != 0) {
    ++slot.references;
    return index;
  }
  return OpenSlot(index, path);
}

int CompareGArcEntry(const void* a, const void* b) {
  // qsort and bsearch pass addresses of array elements, which are themselves pointers, hence the
  // double step. Sorting and searching must share this order.
  const GArcEntry* left = *static_cast<GArcEntry* const*>(a);
  const GArcEntry* right = *static_cast<GArcEntry* const*>(b);
  return std::strcmp(left->name, right->name);
}

void* LoadGArc(int slot_number, const char* name, int* size) {
  if (slot_number < 0 || slot_number >= kGArcSlotCount || name == nullptr) return nullptr;
  GArcSlot& slot = g_slots[slot_number];
  if ((slot.flags & 1) == 0) return nullptr;

  char* key_text = CopyText(name);
  if (key_text == nullptr) return nullptr;
  // Backslashes are kept here, while the index separates folders with "/", so callers must write
  // "/" themselves.
  NormaliseName(key_text, false);
  // Only the name takes part in the comparison; the other two fields are fillers.
  GArcEntry key_entry{0, key_text, 0};
  GArcEntry* key = &key_entry;
  auto* found = static_cast<GArcEntry**>(
      std::bsearch(&key, slot.sortedIndex, slot.entryCount, sizeof(GArcEntry*), CompareGArcEntry));
  if (found == nullptr) {
    platform::LogPrintf("GArc: can't load '%s'", key_text);
    std::free(key_text);
    return nullptr;
  }
  std::free(key_text);

  const GArcEntry& entry = **found;
  // Stored before the later checks, so it can be set even when the result is null.
  if (size != nullptr) *size = static_cast<int>(static_cast<std::uint32_t>(entry.size));
  if (entry.size > kMaxMemberSize) return nullptr;
  auto* buffer = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(entry.size) + 4));
  if (buffer == nullptr) return nullptr;
  if (slot.facade->Extract(entry.memberIndex, buffer, entry.size + 4) == 0) {
    std::free(buffer);
    return nullptr;
  }
  buffer[entry.size] = 0;
  return buffer;
}

// Slot -1 drops one reference from each open slot and returns 0. For a single slot, 0 means that a
// reference was dropped; the archive itself is freed only when none is left.
int CloseGArc(int slot_number) {
  if (slot_number == -1) {
    for (int i = 0; i < kGArcSlotCount; ++i) CloseGArc(i);
    return 0;
  }
  if (slot_number < 0 || slot_number >= kGArcSlotCount) return -1;
  GArcSlot& slot = g_slots[slot_number];
  if ((slot.flags & 1) == 0) return -1;
  if (--slot.references > 0) return 0;
  FreeSlotContents(slot);
  return 0;
}
