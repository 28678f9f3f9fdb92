// The character select run frame by frame over the generated game data: the
// choice per stage, the page's pictures, start, back and Esc with the exit
// dialog, the pass-code panel, the garage, a closed window and missing
// pictures, and what the screen leaves behind.
#include "game/scenes/character_select.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/battle/stage_info.h"
#include "game/main/pass_level_tier.h"
#include "game/main/save_data.h"
#include "game/scenes/pass_codes.h"
#include "game/scenes/stage_strings.h"
#include "media/buttons.h"
#include "media/garc.h"
#include "media/image_slots.h"
#include "media/music.h"
#include "platform/input_test_seams.h"
#include "platform/input_text.h"
#include "platform/screen.h"
#include "platform/test_seams.h"
#include "screen_script_fixture.h"
#include "select_screen_fixture.h"
#include "tests/support/test_images.h"
#include "tools/gca/archive_writer.h"
#include "tools/gca/marker_block.h"
#include "tools/gca/save_file.h"

namespace {

// Frames after which a fade-in from black has reached full brightness.
constexpr int kFadeFrames = 15;
// Frames for a fade-out and the next page's fade-in.
constexpr int kPageChangeFrames = 2 * kFadeFrames + 2;

// Both tables are indexed by character type, the same 0 to 3 as CurrentCharacter and the positions
// in a stage's playable string.
constexpr const char* kPictures[4] = {"chr_sel/bg_blue.bmp", "chr_sel/bg_tiger.bmp", "chr_sel/bg_dual.bmp",
                                      "chr_sel/bg_black.bmp"};
constexpr const char* kGarages[4] = {"garage/garage_blue.bmp", "garage/garage_tiger.bmp", "garage/garage_vinta.bmp",
                                     "garage/garage_black.bmp"};

// Mouse targets: the middle of each button.
struct Point {
  int x, y;
};
// The buttons stand 80 px apart from x 16, so type 2 is clicked at 16 + 160 + 36 = 212.
Point Radio(int type) { return {16 + 80 * type + 36, 400}; }
// The garage page reuses some of these places: kStart and kPut are the same point, and kBack
// serves both pages. A script must therefore wait out the page change before it clicks, or the
// wrong page gets the click.
constexpr Point kStart{48, 464};
constexpr Point kPassCode{384, 464};
constexpr Point kGarage{488, 464};
constexpr Point kBack{592, 464};
constexpr Point kYes{256, 332};
constexpr Point kNo{384, 332};
constexpr Point kPut{48, 464};
constexpr Point kRemove{160, 464};
// The items lie in two columns with a 96 px pitch. Kind 5 is in column 1 of row 2, so its middle
// is (184, 308).
Point BigItem(int kind) { return {48 + 96 * (kind % 2) + 40, 72 + 96 * (kind / 2) + 44}; }
Point Slot(int slot) { return {272 + 59 * slot + 28, 412}; }

// The colour of the 8 x 8 block at (x, y) of the page background.
std::uint16_t PageBackgroundAt(int x, int y) {
  // The background is treated as a sheet of 8 x 8 cells, 80 to a row of 640 px. Point (48, 400) is
  // cell 50 * 80 + 6 = 4006.
  return MemberCellColour("chr_sel/bg_base.bmp", 80, 8, 8, y / 8 * 80 + x / 8);
}

// What the screen shows: the character picture, the garage, the exit dialog.
// (A part of the character picture that nothing else covers.)
std::uint16_t ShownPicture() { return DominantScreenColour(360, 180, 240, 120); }
std::uint16_t ShownGarage() { return DominantScreenColour(0, 0, 640, 480); }
bool DialogShown() { return DominantScreenColour(192, 256, 256, 56) == MemberColour("exit/exit_bg.bmp"); }

// Counts the slots that hold a picture, so that a count before and after a run shows whether the
// screen released what it loaded.
int UsedImageSlots() {
  int used = 0;
  for (int slot = 0; slot < kGImageSlotCount; ++slot) used += GetGImageBits(slot) != nullptr ? 1 : 0;
  return used;
}

// Run is not handed the script, so a test builds its ScreenScript first and keeps it in scope. The
// steps capture the test's locals by reference and fill them in during the run, so the checks on
// them come after Run.
class CharacterSelectTest : public SelectScreenTest {
 protected:
  // Runs the screen and checks that it left no button, image slot or typed
  // character of its own.
  static int Run(int stage) {
    // Compared with the count after the run rather than with 0, because a test may have loaded
    // pictures of its own beforehand.
    const int slots_before = UsedImageSlots();
    const int result = RunCharacterSelect(stage);
    EXPECT_EQ(UsedImageSlots(), slots_before) << "image slots left";
    for (int button = 0; button < kButtonSlotCount; ++button) {
      // A result of -1 is taken to mean that the slot holds no button, so any other value is one
      // the screen failed to remove.
      EXPECT_EQ(SetButtonState(button, kButtonNormal), -1) << "button slot " << button << " left";
    }
    EXPECT_EQ(platform::TakeTypedChar(), 0);
    return result;
  }
  // The extra frame lets the screen answer the click before the next step of the script.
  static void Click(ScreenScript& script, Point p) { script.Click(p.x, p.y).Wait(1); }
  // Opens the garage and leaves it by its back button.
  static void ToTheGarageAndBack(ScreenScript& script) {
    Click(script, kGarage);
    script.Wait(kPageChangeFrames);
    Click(script, kBack);
    script.Wait(kPageChangeFrames);
  }
  static void Type(ScreenScript& script, const char* text) {
    // Allows one frame for each character, so the 8 of "xm233837" are all read before the next
    // step. The step keeps only the pointer, so the text must outlive the run, as a literal does.
    script.Then([text] { platform::test::InjectText(text); }).Wait(static_cast<int>(std::string(text).size()));
  }
};

// Per stage, and with the unlock on one stage of each kind: which character
// buttons are drawn, which a click selects, the first selection from
// CurrentCharacter 3 (which no stage allows by itself) and the stage's number.
TEST_F(CharacterSelectTest, ChoicesPerStageAndUnlock) {
  std::uint16_t picture_colours[4];
  std::uint16_t background_colours[4];
  for (int type = 0; type < 4; ++type) {
    // The expected colours come from the archive itself, so the test holds no colour values of its
    // own.
    picture_colours[type] = MemberColour(kPictures[type]);
    background_colours[type] = PageBackgroundAt(16 + 80 * type + 32, 400);
  }
  for (int stage = 0; stage < kStageCount; ++stage) {
    for (int unlocked : {0, 1}) {
      if (unlocked == 1 && stage != 0 && stage != 5 && stage != 6 && stage != 7 && stage != 14) continue;
      SCOPED_TRACE("stage " + std::to_string(stage) + (unlocked == 1 ? " unlocked" : ""));
      FourthCharacterUnlocked = unlocked;
      CurrentCharacter = 3;
      const char* playable = StageInfo[stage].playable;
      bool allowed[4];
      int first = -1;
      for (int type = 0; type < 4; ++type) {
        allowed[type] = playable[type] == '1' || (type == 3 && unlocked == 1);
        // The unlock is left out of first on purpose: even when the fourth character may be
        // chosen, the screen must open on the first type that the stage itself allows.
        if (playable[type] == '1' && first == -1) first = type;
      }
      std::vector<std::uint16_t> drawn(4);
      std::vector<std::uint16_t> pictures;
      std::uint16_t stage_number = 0;
      ScreenScript script;
      script.Wait(kFadeFrames).Then([&] {
        // One 8 x 8 block inside each button is enough to tell a drawn button from bare
        // background.
        for (int type = 0; type < 4; ++type) drawn[type] = DominantScreenColour(16 + 80 * type + 32, 400, 8, 8);
        stage_number = DominantScreenColour(556, 336, 56, 24);
        pictures.push_back(ShownPicture());
      });
      for (int type = 0; type < 4; ++type) {
        // Each type is clicked, allowed or not, and the picture is noted after each click. With
        // the one from before the clicks, that makes five entries.
        Click(script, Radio(type));
        script.Then([&] { pictures.push_back(ShownPicture()); });
      }
      Click(script, kStart);
      const int result = Run(stage);

      EXPECT_EQ(stage_number, MemberCellColour("chr_sel/suuzi.bmp", 10, 56, 24, stage));
      // The checks below index up to pictures[4], so a run that ended early must stop here.
      ASSERT_EQ(pictures.size(), 5u);
      EXPECT_EQ(pictures[0], picture_colours[first]) << "first selection";
      int selected = first;
      for (int type = 0; type < 4; ++type) {
        EXPECT_EQ(drawn[type] != background_colours[type], allowed[type]) << "button " << type;
        // A click on a type that is not allowed leaves the selection alone. With playable "1100"
        // and no unlock, the clicks on 0, 1, 2 and 3 give 0, 1, 1 and 1, and start returns 1.
        if (allowed[type]) selected = type;
        EXPECT_EQ(pictures[type + 1], picture_colours[selected]) << "after a click on " << type;
      }
      EXPECT_EQ(result, selected);
      EXPECT_EQ(CurrentCharacter, selected);
    }
  }
}

TEST_F(CharacterSelectTest, TheChosenCharacterOfTheLastSelectIsKeptWhereAllowed) {
  CurrentCharacter = 2;
  std::uint16_t picture = 0;
  ScreenScript script;
  script.Wait(kFadeFrames).Then([&] { picture = ShownPicture(); }).Close();
  // Closing the window on the page itself gives -99, apart from the -1 that means the title.
  EXPECT_EQ(Run(9), -99);
  EXPECT_EQ(picture, MemberColour(kPictures[2]));
}

TEST_F(CharacterSelectTest, TheParameterPanelShowsTheSelectedCharactersTier) {
  const int levels[4] = {9, 10, 20, 32};
  for (int type = 0; type < 4; ++type) PassLevel[type] = levels[type];
  // Without the unlock the click on type 3 would be ignored and its panel could not be read.
  FourthCharacterUnlocked = 1;
  std::vector<std::uint16_t> panels;
  ScreenScript script;
  script.Wait(kFadeFrames);
  // Type 0 comes last, so its panel too is read after a change of selection.
  for (int type : {1, 2, 3, 0}) {
    Click(script, Radio(type));
    script.Then([&] { panels.push_back(DominantScreenColour(376, 376, 248, 64)); });
  }
  script.Close();
  EXPECT_EQ(Run(8), -99);
  ASSERT_EQ(panels.size(), 4u);
  const int order[4] = {1, 2, 3, 0};
  for (int k = 0; k < 4; ++k) {
    const int type = order[k];
    // The sheet has a row of four cells for each type and a column for each tier, so type 2 at
    // tier 1 would be cell 4 * 2 + 1 = 9.
    EXPECT_EQ(panels[k], MemberCellColour("chr_sel/parameta.bmp", 4, 248, 64, 4 * type + PassLevelTier(levels[type])))
        << "type " << type << " at level " << levels[type];
  }
}

TEST_F(CharacterSelectTest, StartReturnsTheSelectionAndKeepsIt) {
  UseGameMusic();
  ScreenScript script;
  script.Wait(kFadeFrames);
  Click(script, Radio(1));
  Click(script, kStart);
  EXPECT_EQ(Run(12), 1);
  EXPECT_EQ(CurrentCharacter, 1);
  // Starting a battle keeps the choice in memory only and writes no save file.
  EXPECT_TRUE(SaveFile().empty());
  EXPECT_EQ(GMusicState.state, 0);
  ASSERT_NE(GMusicState.lastPath, nullptr);
  EXPECT_STREQ(GMusicState.lastPath, "data/wav/bgm_12.mid");
}

TEST_F(CharacterSelectTest, BackAndEscAskTheExitDialog) {
  struct Case {
    const char* name;
    bool esc;
    Point answer;
    int result;
  } cases[] = {
      {"back, yes", false, kYes, -1},
      {"back, no, then start", false, kNo, 0},
      {"Esc, yes", true, kYes, -1},
      {"Esc, no, then start", true, kNo, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool dialog = false;
    bool dialog_after = true;
    ScreenScript script;
    script.Wait(kFadeFrames);
    if (c.esc) {
      script.Tap(SDL_SCANCODE_ESCAPE).Wait(1);
    } else {
      Click(script, kBack);
    }
    script.Wait(2).Then([&] { dialog = DialogShown(); });
    Click(script, c.answer);
    script.Wait(3).Then([&] { dialog_after = DialogShown(); });
    // Buttons still answer while the screen fades out after a yes.
    if (c.result == 0) Click(script, kStart);
    // Set again for each case, so that a start after "no" returns 0, the character, and cannot be
    // confused with the title's -1.
    CurrentCharacter = 0;
    EXPECT_EQ(Run(3), c.result);
    EXPECT_TRUE(dialog);
    // After a yes the screen is already fading out, so what it shows then is not checked.
    if (c.result == 0) {
      EXPECT_FALSE(dialog_after) << "the page is drawn again";
    }
  }
}

TEST_F(CharacterSelectTest, AClosedWindowDuringTheDialogMeansTheTitle) {
  ScreenScript script;
  script.Wait(kFadeFrames);
  Click(script, kBack);
  script.Wait(2).Close();
  // With the dialog open, a closed window counts as leaving for the title, not as the -99 of a
  // window closed on the page.
  EXPECT_EQ(Run(0), -1);
}

bool PanelShown() { return DominantScreenColour(128, 216, 384, 40) == MemberColour("chr_sel/pass_1.bmp"); }

TEST_F(CharacterSelectTest, EscClosingThePanelDoesNotAlsoOpenTheDialog) {
  bool panel_open = false;
  // These two start as true, the opposite of what is expected, so the test fails if the step that
  // reads them never runs.
  bool panel_after = true;
  bool dialog = true;
  ScreenScript script;
  script.Wait(kFadeFrames);
  Click(script, kPassCode);
  script.Wait(2).Then([&] { panel_open = PanelShown(); });
  script.Tap(SDL_SCANCODE_ESCAPE).Wait(3).Then([&] {
    dialog = DialogShown();
    panel_after = PanelShown();
  });
  script.Close();
  EXPECT_EQ(Run(0), -99);
  EXPECT_TRUE(panel_open);
  EXPECT_FALSE(panel_after);
  EXPECT_FALSE(dialog);
}

TEST_F(CharacterSelectTest, AnUnlockingCodeMakesTheFourthCharacterChoosableAtOnce) {
  std::uint16_t message = 0;
  ScreenScript script;
  script.Wait(kFadeFrames);
  Click(script, kPassCode);
  Type(script, "xm233837");  // entry 0, in small letters
  script.Tap(SDL_SCANCODE_RETURN).Wait(2).Then([&] { message = DominantScreenColour(128, 216, 384, 112); });
  // The panel has to be closed first, so that the next click reaches the character buttons.
  script.Tap(SDL_SCANCODE_ESCAPE).Wait(1);
  Click(script, Radio(3));
  Click(script, kStart);
  EXPECT_EQ(Run(7), 3);
  EXPECT_EQ(message, MemberColour("chr_sel/pass_6.bmp"));
  EXPECT_EQ(CurrentCharacter, 3);
  EXPECT_EQ(PassLevel[0], 1) << "the character selected when the code was entered";
  const std::vector<std::uint8_t> file = SaveFile();
  // Entering the code writes the save at once. The size is asserted first because the next lines
  // index into the file.
  ASSERT_EQ(file.size(), static_cast<std::size_t>(kSaveDataSize));
  EXPECT_EQ(file[SavedUsedCodeAt(0)], 1);
  EXPECT_EQ(SavedInt(file, kSavedFourthCharacter), 1);
}

TEST_F(CharacterSelectTest, TheGarageIsClosedWhereTheStageHasNone) {
  for (int stage : {0, 6, 7}) {
    SCOPED_TRACE(stage);
    const bool open = GetTextLength(StageInfo[stage].garage) > 0;
    // The type the page falls back to from CurrentCharacter 0: type 0 where the stage allows it,
    // otherwise type 2.
    const int type = StageInfo[stage].playable[0] == '1' ? 0 : 2;
    CurrentCharacter = 0;
    std::uint16_t shown = 0;
    ScreenScript script;
    script.Wait(kFadeFrames);
    Click(script, kGarage);
    script.Wait(kPageChangeFrames).Then([&] { shown = ShownGarage(); });
    // Only an open garage has to be left. Where it stayed closed, the same click would bring up
    // the exit dialog and the start would not be reached.
    if (open) {
      Click(script, kBack);
      script.Wait(kPageChangeFrames);
    }
    Click(script, kStart);
    EXPECT_EQ(Run(stage), type);
    EXPECT_EQ(shown == MemberColour(kGarages[type]), open);
  }
}

TEST_F(CharacterSelectTest, GarageChangesStayInMemoryAndItsBackButtonMeansTheTitle) {
  BigItemUnlocked[1] = 1;
  std::uint16_t garage = 0;
  std::uint16_t note = 0;
  std::uint16_t page = 0;
  bool dialog_after_esc = true;
  ScreenScript script;
  script.Wait(kFadeFrames);
  Click(script, Radio(1));
  Click(script, kGarage);
  script.Wait(kPageChangeFrames).Then([&] { garage = ShownGarage(); });
  // Kind 5 goes to slot 0 and kind 0 to slot 1. Slot 1 is then emptied, so kind 3 takes its place
  // and the slots end as 5, 3, none, none.
  Click(script, BigItem(5));
  Click(script, kPut);
  Click(script, BigItem(0));
  Click(script, kPut);
  Click(script, Slot(1));
  Click(script, kRemove);
  Click(script, BigItem(3));
  Click(script, kPut);
  script.Then([&] { note = DominantScreenColour(320, 16, 304, 144); });
  Click(script, kBack);
  script.Wait(kPageChangeFrames).Then([&] { page = ShownPicture(); });
  script.Tap(SDL_SCANCODE_ESCAPE).Wait(3).Then([&] { dialog_after_esc = DialogShown(); }).Close();
  // The result is -1 and not -99: after the garage's back button, Esc on the page leaves for the
  // title without asking, before the close can count.
  EXPECT_EQ(Run(8), -1);
  EXPECT_EQ(garage, MemberColour(kGarages[1]));
  EXPECT_EQ(note, MemberColour("garage/m8.bmp"));
  EXPECT_EQ(page, MemberColour(kPictures[1])) << "back on the page with the same character";
  EXPECT_FALSE(dialog_after_esc);
  EXPECT_EQ(GarageSlots[0], 5);
  EXPECT_EQ(GarageSlots[1], 3);
  EXPECT_EQ(GarageSlots[2], kNoItem);
  EXPECT_EQ(GarageSlots[3], kNoItem);
  EXPECT_TRUE(SaveFile().empty()) << "garage changes wait for the next write";
}

TEST_F(CharacterSelectTest, AfterTheGaragesBackTheBackButtonStillAsks) {
  ScreenScript script;
  script.Wait(kFadeFrames);
  ToTheGarageAndBack(script);
  Click(script, kBack);
  script.Wait(2);
  Click(script, kNo);
  Click(script, kStart);
  // Had the back button left without asking, the result would be -1. Character 0 shows that the
  // dialog came up and that "no" returned to the page.
  EXPECT_EQ(Run(9), 0);
}

TEST_F(CharacterSelectTest, EscLeavesTheGarageWithoutTheTitle) {
  bool dialog = false;
  ScreenScript script;
  script.Wait(kFadeFrames);
  Click(script, kGarage);
  // The first Esc only leaves the garage. The second, on the page, opens the dialog, unlike after
  // the garage's back button.
  script.Wait(kPageChangeFrames).Tap(SDL_SCANCODE_ESCAPE).Wait(kPageChangeFrames);
  script.Tap(SDL_SCANCODE_ESCAPE).Wait(3).Then([&] { dialog = DialogShown(); });
  Click(script, kNo);
  script.Close();
  EXPECT_EQ(Run(10), -99);
  EXPECT_TRUE(dialog);
}

TEST_F(CharacterSelectTest, AStageOutsideTheTableGoesBackToTheTitle) {
  // The two values just outside the valid range, 0 to kStageCount - 1.
  for (int stage : {-1, kStageCount}) {
    // Empties the log, so the comparison below sees only the line from this run.
    platform::test::TakeCapturedLog();
    EXPECT_EQ(Run(stage), -1);
    EXPECT_EQ(platform::test::TakeCapturedLog(),
              std::vector<std::string>{"RunCharacterSelect: no stage " + std::to_string(stage)});
  }
}

// An archive without the screen's pictures: the screen still answers, and
// the pictures loaded beside it stay.
TEST_F(CharacterSelectTest, MissingPicturesLeaveTheScreenWorkingAndOtherSlotsLoaded) {
  const std::string panel = MakeFlatBmp(16, 16, {{248, 0, 248}, {0, 248, 0}}, 1);
  // The archive is closed before its file is replaced, and GameArchiveSlot is then set to the new
  // one, which holds a single picture that the select screen does not use.
  CloseGArc(GameArchiveSlot);
  ASSERT_EQ(unlink("data.lib"), 0);
  const gca::ArchiveMember member = gca::NamedMember("data\\battle_bg\\panel.bmp", panel);
  gca::SaveFile("data.lib", gca::EmbedArchive({}, gca::WriteArchive({member}).bytes));
  GameArchiveSlot = OpenGArc("data.lib");
  ASSERT_GE(GameArchiveSlot, 0);
  // Loaded before the run, so it is part of the slot count that Run compares. The last check shows
  // that a screen whose own loads failed did not release this slot.
  const int battle_panel = LoadGImage("battle_bg/panel.bmp", 1, -1, 0, 0);
  ASSERT_NE(battle_panel, -1);

  ScreenScript script;
  script.Wait(kFadeFrames);
  ToTheGarageAndBack(script);
  Click(script, Radio(2));
  Click(script, kStart);
  EXPECT_EQ(Run(11), 2);
  EXPECT_NE(GetGImageBits(battle_panel), nullptr);
}

}  // namespace
