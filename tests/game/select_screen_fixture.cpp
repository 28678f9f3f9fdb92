/*
 * Gives each test a known start by resetting the globals the select screen uses, in a game
 * directory without music. The base class's SetUp must run first and its TearDown last, since the
 * steps between work on relative paths in that directory.
 */
#include "select_screen_fixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "game/battle/battle_resources.h"
#include "game/main/save_data.h"
#include "media/fade.h"
#include "media/sound_slots.h"
#include "platform/test_seams.h"

void SelectScreenTest::SetUp() {
  TempGameDataTest::SetUp();
  platform::test::HoldSoundOutput(true);
  // unlink does not remove a directory, so this expects "data" to be a link, as UseGameMusic makes
  // it again later.
  ASSERT_EQ(unlink("data"), 0);
  ASSERT_EQ(mkdir("data", 0755), 0);
  ReadSaveData();
  CurrentCharacter = 0;
  SetFade(0, 255, 0);
  SoundTable[kSoundCharacterSelect] = LoadGSound("wav/select_03.wav");
  SoundTable[kSoundRefused] = LoadGSound("wav/select_04.wav");
  ASSERT_NE(SoundTable[kSoundCharacterSelect], -1);
  ASSERT_NE(SoundTable[kSoundRefused], -1);
}

void SelectScreenTest::TearDown() {
  // Clears the slot numbers so that a later test cannot use them by mistake.
  for (int& entry : SoundTable) entry = -1;
  platform::test::HoldSoundOutput(false);
  TempGameDataTest::TearDown();
}

void SelectScreenTest::UseGameMusic() {
  // rmdir succeeds only while the directory is empty, so call this after SetUp and before anything
  // is written there.
  ASSERT_EQ(rmdir("data"), 0);
  ASSERT_EQ(symlink((GameDirectory() + "/data").c_str(), "data"), 0);
}

bool SelectScreenTest::Sounding(int entry) { return CheckGSound(SoundTable[entry]) == 1; }

std::vector<std::uint8_t> SelectScreenTest::SaveFile() {
  std::ifstream in(kSaveFileName, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int SelectScreenTest::SavedInt(const std::vector<std::uint8_t>& file, std::size_t offset) {
  if (file.size() < offset + 4) {
    ADD_FAILURE() << "save.dat holds " << file.size() << " bytes";
    return 0;
  }
  return static_cast<int>(file[offset] | file[offset + 1] << 8 | file[offset + 2] << 16 |
                          static_cast<std::uint32_t>(file[offset + 3]) << 24);
}
