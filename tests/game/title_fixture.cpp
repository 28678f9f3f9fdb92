/*
 * Prepares the title tests in the base fixture's data directory with sound output held. Teardown
 * runs the other way: the music stops, the hold is lifted, and the base fixture goes last.
 */
#include "title_fixture.h"

#include <SDL_mixer.h>

#include <fstream>

#include "game/main/save_layout.h"
#include "media/game_links.h"
#include "media/music.h"
#include "media/sound_slots.h"
#include "platform/test_seams.h"

void TitleTest::SetUp() {
  TempGameDataTest::SetUp();
  platform::test::HoldSoundOutput(true);
  SetSaveStartValues();
  // Entry 8 sounds when a click goes through, entry 10 when a button refuses.
  SoundTable[7] = LoadGSound("wav/select_01.wav");
  SoundTable[8] = LoadGSound("wav/select_02.wav");
  SoundTable[10] = LoadGSound("wav/select_04.wav");
}

void TitleTest::TearDown() {
  StopGMusic();
  platform::test::HoldSoundOutput(false);
  TempGameDataTest::TearDown();
}

void TitleTest::SetOtherProductPath(const std::string& path) {
  std::ofstream(Directory() + "/config/kame/registry.conf") << "SOFTWARE\\b5netlab\\MarrowV.600\\APP=" << path << "\n";
}

bool TitleTest::Sounding(int entry) { return CheckGSound(SoundTable[entry]) == 1; }

std::uint16_t ShownTitleBackground() { return DominantScreenColour(0, 0, 360, 480); }
