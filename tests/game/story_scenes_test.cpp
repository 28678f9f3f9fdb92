// The story scenes on the real media layer and platform, over the
// generated "data.lib": scripts that use every command play to their ends
// with Return held and free every slot they took; a missing member, Esc and
// a closed window end a scene as they should. (Every script, frame by frame,
// is played over the runner's fakes in tests/script.)
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "game/battle/stage_info.h"
#include "game/script/adv_scene.h"
#include "game_data_fixture.h"
#include "media/image_slots.h"
#include "media/sound_slots.h"
#include "platform/input_test_seams.h"
#include "platform/test_seams.h"

namespace {

std::atomic<int> g_shown{0};

void CountFrame(const std::uint16_t*) { g_shown.fetch_add(1); }

class StoryScenesTest : public GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    ResetAdvLayers();
    g_shown = 0;
    platform::test::ObserveShownFrames(CountFrame);
  }

  static bool LogHolds(const std::vector<std::string>& log, const std::string& text) {
    for (const std::string& line : log) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(StoryScenesTest, ScriptsPlayToTheirEndsWithReturnHeld) {
  // The lowest free slots before: the same ones must be free afterwards.
  const int image = LoadGImage("adv/frame.bmp", 1, 0, 0, 0);
  const int sound = LoadGSound("wav/select_01.wav");
  ASSERT_NE(image, -1);
  ASSERT_NE(sound, -1);
  FreeGImage(image);
  FreeGSound(sound);

  platform::test::InjectKey(SDL_SCANCODE_RETURN, true);
  // The first stage, the movie's, the looped voice's and the ending.
  for (const std::string script : {StageInfo[0].script, StageInfo[3].script, StageInfo[9].script, "adv/ed_text.txt"}) {
    SCOPED_TRACE(script);
    const int before = g_shown;
    EXPECT_EQ(RunAdvScene(script.c_str()), 0);
    EXPECT_GT(g_shown - before, 30) << "too few frames shown";
    EXPECT_LT(g_shown - before, 400) << "a key wait held the scene";
  }
  const std::vector<std::string> log = platform::test::TakeCapturedLog();
  EXPECT_FALSE(LogHolds(log, "Syntax error"));
  EXPECT_FALSE(LogHolds(log, "too long"));
  EXPECT_EQ(LoadGImage("adv/frame.bmp", 1, 0, 0, 0), image);
  EXPECT_EQ(LoadGSound("wav/select_01.wav"), sound);
}

TEST_F(StoryScenesTest, MissingMemberShowsNothing) {
  EXPECT_EQ(RunAdvScene("adv/st99_text.txt"), -1);
  EXPECT_EQ(g_shown, 0);
}

TEST_F(StoryScenesTest, EscEndsTheSceneWith0) {
  platform::test::InjectKey(SDL_SCANCODE_ESCAPE, true);
  EXPECT_EQ(RunAdvScene("adv/st01_text.txt"), 0);
  EXPECT_EQ(g_shown, 0);
}

TEST_F(StoryScenesTest, ClosedWindowEndsTheSceneWithMinus99) {
  platform::test::InjectWindowClose();
  EXPECT_EQ(RunAdvScene("adv/st01_text.txt"), -99);
}

}  // namespace
