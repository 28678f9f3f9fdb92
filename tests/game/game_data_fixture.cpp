#include "game_data_fixture.h"

#include <unistd.h>

#include "game/battle/battle_resources.h"
#include "game/main/loading_screen.h"
#include "media/fonts.h"
#include "media/garc.h"
#include "media/image_slots.h"
#include "media/sound_slots.h"
#include "platform/library.h"
#include "platform/test_seams.h"

std::string GameDataTest::GameDirectory() { return KAME_GAME_DIR; }

void GameDataTest::SetUp() {
  platform::test::UseVirtualClock(1000);
  platform::ChangeWindowMode(1);
  ASSERT_EQ(platform::StartLibrary(), 0);
  platform::test::StartLogCapture();
  ASSERT_EQ(chdir(GameDirectory().c_str()), 0);
  ResetBattleHandles();
  InitGArc();
  InitGImage();
  InitGSound();
  GameArchiveSlot = OpenGArc("data.lib");
  ASSERT_GE(GameArchiveSlot, 0);
  CreateLargeFont();
  CreateSmallFont();
}

void GameDataTest::TearDown() {
  platform::test::ObserveShownFrames(nullptr);
  FreeGImage(-1);
  FreeGSound(-1);
  CloseGArc(-1);
  GameArchiveSlot = -1;
  SmallFont = LargeFont = -1;
  platform::test::StopLogCapture();
  platform::EndLibrary();
  platform::test::UseRealClock();
}
