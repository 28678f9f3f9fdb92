#pragma once
// The character select's tests: the game data in a directory of the test's
// own, every save record at its start value (no "save.dat" there yet), the
// fade at full brightness and the sounds of accepted and refused codes
// loaded into the sound table. The music files are left out, since loading
// a song takes about a third of a second and the screen starts one on every
// run; UseGameMusic brings them back.
#include <cstdint>
#include <vector>

#include "game_data_fixture.h"

class SelectScreenTest : public TempGameDataTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  void UseGameMusic();
  // Whether the sound of that sound-table entry is playing.
  static bool Sounding(int entry);
  // "save.dat" of the test's directory; empty when there is none.
  static std::vector<std::uint8_t> SaveFile();
  // A 32-bit little-endian value of the file at offset.
  static int SavedInt(const std::vector<std::uint8_t>& file, std::size_t offset);
};

// Offsets of "save.dat".
constexpr std::size_t kSavedFourthCharacter = 196;
constexpr std::size_t kSavedBigItem4 = 204;
constexpr std::size_t kSavedBigItem5 = 208;
constexpr std::size_t SavedPassLevelAt(int type) { return 212 + 4 * static_cast<std::size_t>(type); }
constexpr std::size_t SavedUsedCodeAt(int entry) { return 240 + static_cast<std::size_t>(entry); }
