#include "game_data_fixture.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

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

void TempGameDataTest::SetUp() {
  char pattern[] = "/tmp/kame-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  directory_ = pattern;
  const std::string game = GameDirectory();
  ASSERT_EQ(symlink((game + "/data.lib").c_str(), (directory_ + "/data.lib").c_str()), 0);
  ASSERT_EQ(symlink((game + "/data").c_str(), (directory_ + "/data").c_str()), 0);
  std::filesystem::create_directories(directory_ + "/config/kame");
  const char* home = std::getenv("XDG_CONFIG_HOME");
  hadConfigHome_ = home != nullptr;
  if (hadConfigHome_) savedConfigHome_ = home;
  setenv("XDG_CONFIG_HOME", (directory_ + "/config").c_str(), 1);
  GameDataTest::SetUp();
  ASSERT_EQ(chdir(directory_.c_str()), 0);
}

void TempGameDataTest::TearDown() {
  GameDataTest::TearDown();
  ASSERT_EQ(chdir(GameDirectory().c_str()), 0);
  if (hadConfigHome_) {
    setenv("XDG_CONFIG_HOME", savedConfigHome_.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}
