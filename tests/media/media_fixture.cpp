/*
 * Gives each media test a started library with a virtual clock, a captured log, a fake archive and
 * empty slots, and undoes it afterwards. The order matters: the library starts before the slots
 * are set up, and they are freed while it and the fake archive still exist. Tests add members and
 * then call OpenArchive.
 */
#include "media_fixture.h"

#include "media/buttons.h"
#include "media/fade.h"
#include "media/fonts.h"
#include "media/garc.h"
#include "media/game_links.h"
#include "media/image_slots.h"
#include "media/sound_slots.h"
#include "platform/draw_state.h"
#include "platform/library.h"
#include "platform/test_seams.h"

int GameArchiveSlot = -1;
GameOptionsRecord GameOptions = {0, 0, 0};
int SoundTable[kSoundTableSize] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

void MediaTest::SetUp() {
  platform::test::UseVirtualClock(1000);
  platform::ChangeWindowMode(1);
  ASSERT_EQ(platform::StartLibrary(), 0);
  platform::test::StartLogCapture();
  InstallFakeArchive();
  InitGArc();
  InitGImage();
  InitGSound();
  ResetButtons();
  ClearButtonLayer();
  SetFade(0, 255, 0);
  platform::SetDrawBrightness(255, 255, 255);
  GameArchiveSlot = -1;
  GameOptions = GameOptionsRecord{0, 0, 0};
}

void MediaTest::TearDown() {
  FreeGImage(-1);
  FreeGSound(-1);
  CloseGArc(-1);
  RemoveFakeArchive();
  platform::test::StopLogCapture();
  platform::EndLibrary();
  // Font handles end with the library, so the globals must not carry them into the next test.
  SmallFont = LargeFont = -1;
  platform::test::UseRealClock();
}

void MediaTest::AddMember(const std::string& name, const std::string& data) {
  FakeScript().members.push_back(FakeMember{name, data});
}

void MediaTest::OpenArchive() { GameArchiveSlot = OpenGArc("data.lib"); }

std::vector<std::string> MediaTest::Log() { return platform::test::TakeCapturedLog(); }
