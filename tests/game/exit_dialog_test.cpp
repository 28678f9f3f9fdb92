// The modal exit dialog over a caller's screen: its answers, what it leaves
// of the caller's picture, buttons, cursor and switch, and a missing picture.
#include "game/scenes/exit_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game_data_fixture.h"
#include "media/buttons.h"
#include "media/fade.h"
#include "media/game_links.h"
#include "media/garc.h"
#include "media/image_slots.h"
#include "media/sound_slots.h"
#include "platform/color.h"
#include "platform/input_test_seams.h"
#include "platform/input_text.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/shapes.h"
#include "platform/test_seams.h"
#include "screen_script_fixture.h"
#include "tests/support/test_images.h"
#include "tools/gca/archive_writer.h"
#include "tools/gca/marker_block.h"
#include "tools/gca/save_file.h"

namespace {

constexpr int kClickSound = 8;
const std::uint16_t kCallerColour = Rgb565(248, 0, 248);

// The caller's screen: one colour over the whole back buffer, at full
// brightness, with the button sounds loaded.
void PrepareCallerScreen() {
  SoundTable[7] = LoadGSound("wav/select_01.wav");
  SoundTable[kClickSound] = LoadGSound("wav/select_02.wav");
  SoundTable[10] = LoadGSound("wav/select_04.wav");
  SetFade(0, 255, 0);
  ResetButtons();
  platform::SetDrawTarget(platform::kBackBufferTarget);
  platform::DrawBox(0, 0, 640, 480, platform::GetColor(248, 0, 248), 1);
}

bool CursorShown() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

class ExitDialogTest : public GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    PrepareCallerScreen();
  }
};

TEST_F(ExitDialogTest, DrawsOverTheCallersPictureWhichStaysAround) {
  ScreenScript script;
  std::vector<std::uint16_t> seen;
  script.Wait(3).Then([&] {
    for (auto [x, y] : {std::pair{10, 10}, {191, 300}, {448, 300}, {320, 255}, {320, 368}, {639, 479}}) {
      seen.push_back(platform::test::BackBufferPixel(x, y));
    }
    seen.push_back(DominantScreenColour(192, 256, 256, 56));
    seen.push_back(DominantScreenColour(192, 312, 128, 40));
    seen.push_back(DominantScreenColour(320, 312, 128, 40));
  });
  script.Click(384, 332);
  EXPECT_EQ(RunExitDialog(1), 1);
  ASSERT_EQ(seen.size(), 9u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(seen[i], kCallerColour) << "point " << i;
  EXPECT_EQ(seen[6], MemberColour("exit/exit_bg.bmp"));
  EXPECT_EQ(seen[7], MemberCellColour("exit/exit.bmp", 4, 128, 40, 1));  // yes, normal
  EXPECT_EQ(seen[8], MemberCellColour("exit/exit.bmp", 4, 128, 40, 3));  // no, normal
}

struct AnswerCase {
  const char* name;
  std::function<void(ScreenScript&)> steps;
  int answer;
  int framesAfterSteps;  // the answering frame is shown, a close ends before
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class ExitDialogAnswerTest : public ExitDialogTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ExitDialogAnswerTest, AnswersOnlyByItsButtonsOrAClose) {
  ScreenScript script;
  GetParam().steps(script);
  EXPECT_EQ(RunExitDialog(1), GetParam().answer);
  EXPECT_EQ(script.FramesAfterSteps(), GetParam().framesAfterSteps);
  EXPECT_EQ(platform::TakeTypedChar(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ExitDialogAnswerTest,
    ::testing::Values(AnswerCase{"Yes", [](ScreenScript& s) { s.Wait(2).Click(256, 332); }, -1, 1},
                      AnswerCase{"No", [](ScreenScript& s) { s.Wait(2).Click(384, 332); }, 1, 1},
                      AnswerCase{"EscThenNo", [](ScreenScript& s) { s.Tap(SDL_SCANCODE_ESCAPE).Wait(20).Click(384, 332); },
                                 1, 1},
                      AnswerCase{"Close", [](ScreenScript& s) { s.Wait(2).Close(); }, -99, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExitDialogTest, CallersButtonsRestDuringItAndReactAfter) {
  const int caller = CreateButton(kButtonPush, 0, 0, 100, 100, 77, -1, -1, -1, -1, -1, 0);
  ASSERT_EQ(caller, 0);
  ScreenScript script;
  bool clicked_during = true;
  script.Click(50, 50).Then([&] { clicked_during = CheckGSound(SoundTable[kClickSound]) == 1; }).Click(384, 332);
  EXPECT_EQ(RunExitDialog(1), 1);
  EXPECT_FALSE(clicked_during);
  // Both dialog buttons are gone: the next button takes the slot after the caller's.
  EXPECT_EQ(CreateButton(kButtonPush, 600, 0, 10, 10, 78, -1, -1, -1, -1, -1, 0), 1);
  platform::test::InjectMouseMotion(50, 50);
  platform::test::InjectMouseButton(SDL_BUTTON_LEFT, true, 50, 50);
  platform::ProcessMessages();
  EXPECT_EQ(UpdateButtons(nullptr), -1);
  platform::test::InjectMouseButton(SDL_BUTTON_LEFT, false, 50, 50);
  platform::ProcessMessages();
  EXPECT_EQ(UpdateButtons(nullptr), 77);
}

// The cursor flag: with 0 the dialog shows the cursor while it runs and hides
// it again; with 1 the caller's shown cursor stays. The switch setting comes
// back either way, and the dialog's pictures are freed.
TEST_F(ExitDialogTest, RestoresCursorSwitchAndImageSlots) {
  for (int flag : {0, 1}) {
    SCOPED_TRACE(flag);
    if (flag == 0) HideGCursor(); else ShowGCursor();
    SetGScreenSwitch(1);
    const int first_free = AllocGImageSlot();
    ScreenScript script;
    bool shown_during = false;
    script.Wait(2).Then([&] { shown_during = CursorShown(); }).Click(384, 332);
    EXPECT_EQ(RunExitDialog(flag), 1);
    EXPECT_TRUE(shown_during);
    EXPECT_EQ(CursorShown(), flag == 1);
    EXPECT_EQ(SetGScreenSwitch(1), 1);
    EXPECT_EQ(AllocGImageSlot(), first_free);
  }
}

using ExitDialogWithoutBackgroundTest = TempGameDataTest;

// A failed load leaves a slot of -1, which must not reach the free of every
// slot: the battle's pictures stay.
TEST_F(ExitDialogWithoutBackgroundTest, LeavesTheCallersPicturesLoaded) {
  int size = 0;
  auto* sheet = static_cast<unsigned char*>(LoadGArc(GameArchiveSlot, "exit/exit.bmp", &size));
  ASSERT_NE(sheet, nullptr);
  const std::vector<std::uint8_t> sheet_bytes(sheet, sheet + size);
  std::free(sheet);
  const std::string panel = MakeFlatBmp(16, 16, {{248, 0, 248}, {0, 248, 0}}, 1);
  CloseGArc(GameArchiveSlot);
  ASSERT_EQ(unlink("data.lib"), 0);
  gca::SaveFile("data.lib", gca::EmbedArchive({}, gca::WriteArchive({gca::NamedMember("data\\exit\\exit.bmp", sheet_bytes),
                                                                     gca::NamedMember("data\\battle_bg\\panel.bmp", panel)})
                                                      .bytes));
  GameArchiveSlot = OpenGArc("data.lib");
  ASSERT_GE(GameArchiveSlot, 0);
  PrepareCallerScreen();
  const int battle_panel = LoadGImage("battle_bg/panel.bmp", 1, -1, 0, 0);
  ASSERT_NE(battle_panel, -1);

  ScreenScript script;
  script.Wait(2).Click(384, 332);
  EXPECT_EQ(RunExitDialog(0), 1);
  platform::ClearDrawScreen();
  EXPECT_EQ(DrawGImage(0, 0, battle_panel, 0), 0);
  EXPECT_EQ(platform::test::BackBufferPixel(8, 8), Rgb565(0, 248, 0));
}

}  // namespace
