/*
 * Checks the table of pass codes and then what entering a code does. The main test runs
 * CheckPassCode over a list of cases, each with its own starting records, and compares the
 * message, the sounds, the records in memory and the bytes of the save file. Each case first
 * deletes the save file and reads the save data anew, so that nothing carries over from the case
 * before. Accepted codes are saved at once, while refused ones leave no file. A last test makes
 * sure that no code appears in the log.
 */
#include "game/scenes/pass_codes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "game/battle/battle_resources.h"
#include "game/main/save_data.h"
#include "media/sound_slots.h"
#include "platform/test_seams.h"
#include "select_screen_fixture.h"

namespace {

TEST(PassCodeTable, HoldsDistinctCodesOfTwoCapitalsAndSixDigitsTypedByEntry) {
  std::set<std::string> seen;
  for (int i = 0; i < kPassCodeCount; ++i) {
    const char* code = PassCode[i].code;
    // The loop below reads eight characters, so a shorter code has to stop the test here.
    ASSERT_EQ(std::strlen(code), 8u) << "entry " << i;
    for (int k = 0; k < 8; ++k) {
      // The character tests of the C library are undefined for negative values, which a plain char
      // may hold.
      const unsigned char c = static_cast<unsigned char>(code[k]);
      EXPECT_TRUE(k < 2 ? std::isupper(c) != 0 : std::isdigit(c) != 0) << "entry " << i;
    }
    EXPECT_TRUE(seen.insert(code).second) << "entry " << i << " repeats a code";
    // The type follows from the place in the table: entries 0 to 3 are type 2 (fourth character),
    // 4 to 7 type 3 (big item 4), 8 to 11 type 4 (big item 5), and the rest type 1 (level only).
    const int type = i < 4 ? 2 : i < 8 ? 3 : i < 12 ? 4 : 1;
    EXPECT_EQ(PassCode[i].type, type) << "entry " << i;
  }
}

// The records a code is checked against and what the check leaves.
struct Records {
  // The pass level of the case's character, which runs up to 32. The other three are 0 or 1.
  int level;
  int fourth;
  int bigItem4;
  int bigItem5;
};

struct CheckCase {
  const char* name;
  int entry;           // the table entry typed; -1: text instead
  const char* text;
  int character;
  Records before;
  bool spentBefore;
  int message;
  // Both sounds can be expected at once: a code entered at the top level for no gain is accepted,
  // spent and saved, yet also plays the refusal sound.
  bool accepted;       // the acceptance sound
  bool refused;        // the refusal sound
  Records after;
};

// An accepted code adds one level up to 32, whatever else it unlocks. Message 5 marks arrival at
// 10, 20 or 32, and 9 a step in between: 9 to 10 gives 5, 10 to 11 gives 9. A first unlock has its
// own message (6, 7 or 8), which goes before both: big item 5 at level 19 gives 8, though the
// level reaches 20. At 32 a code with nothing left to unlock gives 4. A spent code gives 3 and an
// unknown text 2, and neither changes a record.
const CheckCase kChecks[] = {
    {"level code at 9 reaches a new tier", 12, nullptr, 0, {9, 0, 0, 0}, false, 5, true, false, {10, 0, 0, 0}},
    {"level code at 10 stays in its tier", 13, nullptr, 1, {10, 0, 0, 0}, false, 9, true, false, {11, 0, 0, 0}},
    {"level code at 19 reaches tier 2", 127, nullptr, 2, {19, 0, 0, 0}, false, 5, true, false, {20, 0, 0, 0}},
    {"level code at 31 reaches the top", 40, nullptr, 3, {31, 0, 0, 0}, false, 5, true, false, {32, 0, 0, 0}},
    {"level code at the top is spent for nothing", 14, nullptr, 0, {32, 0, 0, 0}, false, 4, true, true,
     {32, 0, 0, 0}},
    {"level code already spent", 15, nullptr, 0, {3, 0, 0, 0}, true, 3, false, true, {3, 0, 0, 0}},
    {"fourth character, first time", 0, nullptr, 1, {5, 0, 0, 0}, false, 6, true, false, {6, 1, 0, 0}},
    {"fourth character, first time at the top", 3, nullptr, 1, {32, 0, 0, 0}, false, 6, true, false,
     {32, 1, 0, 0}},
    {"fourth character code spent", 0, nullptr, 1, {5, 1, 0, 0}, true, 3, false, true, {5, 1, 0, 0}},
    {"another fourth-character code after the unlock", 1, nullptr, 0, {9, 1, 0, 0}, false, 5, true, false,
     {10, 1, 0, 0}},
    {"another fourth-character code within the tier", 2, nullptr, 0, {12, 1, 0, 0}, false, 9, true, false,
     {13, 1, 0, 0}},
    {"another fourth-character code at the top", 1, nullptr, 0, {32, 1, 0, 0}, false, 4, true, true, {32, 1, 0, 0}},
    {"big item 4, first time", 4, nullptr, 2, {0, 0, 0, 0}, false, 7, true, false, {1, 0, 1, 0}},
    {"big item 4 after the unlock", 7, nullptr, 2, {0, 0, 1, 0}, false, 9, true, false, {1, 0, 1, 0}},
    {"big item 4 after the unlock at the top", 5, nullptr, 2, {32, 0, 1, 0}, false, 4, true, true, {32, 0, 1, 0}},
    {"big item 5, first time", 8, nullptr, 3, {19, 0, 0, 0}, false, 8, true, false, {20, 0, 0, 1}},
    {"big item 5 after the unlock", 11, nullptr, 3, {19, 0, 0, 1}, false, 5, true, false, {20, 0, 0, 1}},
    {"big item 5 after the unlock at the top", 9, nullptr, 3, {32, 0, 0, 1}, false, 4, true, true, {32, 0, 0, 1}},
    {"big item 5 code spent", 10, nullptr, 3, {4, 0, 0, 0}, true, 3, false, true, {4, 0, 0, 0}},
    {"a text of no code", -1, "AB123456", 0, {4, 0, 0, 0}, false, 2, false, true, {4, 0, 0, 0}},
    {"the first seven characters of a code", -1, "XM23383", 0, {4, 0, 0, 0}, false, 2, false, true, {4, 0, 0, 0}},
    {"a code in small letters", -1, "xm233837", 0, {4, 0, 0, 0}, false, 2, false, true, {4, 0, 0, 0}},
    {"an empty text", -1, "", 0, {4, 0, 0, 0}, false, 2, false, true, {4, 0, 0, 0}},
};

using PassCodeCheckTest = SelectScreenTest;

TEST_F(PassCodeCheckTest, MessagesSoundsRecordsAndTheSavedFile) {
  for (const CheckCase& c : kChecks) {
    SCOPED_TRACE(c.name);
    // With the old file gone, any file found after the check was written by that check.
    std::remove(kSaveFileName);
    ReadSaveData();
    PassLevel[c.character] = c.before.level;
    FourthCharacterUnlocked = c.before.fourth;
    BigItemUnlocked[0] = c.before.bigItem4;
    BigItemUnlocked[1] = c.before.bigItem5;
    // Entry -1 stands for a typed text and must not be used as an index.
    if (c.entry != -1) UsedPassCodes[c.entry] = c.spentBefore ? 1 : 0;
    // Sounds from the case before could still be playing and would be taken for this one's.
    StopGSound(-1);

    EXPECT_EQ(CheckPassCode(c.entry != -1 ? PassCode[c.entry].code : c.text, c.character), c.message);

    EXPECT_EQ(Sounding(kSoundCharacterSelect), c.accepted);
    EXPECT_EQ(Sounding(kSoundRefused), c.refused);
    EXPECT_EQ(PassLevel[c.character], c.after.level);
    EXPECT_EQ(FourthCharacterUnlocked, c.after.fourth);
    EXPECT_EQ(BigItemUnlocked[0], c.after.bigItem4);
    EXPECT_EQ(BigItemUnlocked[1], c.after.bigItem5);
    // The level belongs to the chosen character alone; the others must still be at 0.
    for (int other = 0; other < kCharacterTypeCount; ++other) {
      if (other != c.character) {
        EXPECT_EQ(PassLevel[other], 0) << "type " << other;
      }
    }
    // Counting the marks shows that no other entry was spent by mistake. The sum is 1 both for a
    // code spent just now and for one spent beforehand, and 0 for a text.
    int spent = 0;
    for (unsigned char used : UsedPassCodes) spent += used;
    EXPECT_EQ(spent, c.entry != -1 ? 1 : 0);
    if (c.entry != -1) {
      EXPECT_EQ(UsedPassCodes[c.entry], 1);
    }

    const std::vector<std::uint8_t> file = SaveFile();
    // The test is on accepted, not on refused, because a code spent at the top level plays both
    // sounds and does write the file.
    if (!c.accepted) {
      EXPECT_TRUE(file.empty()) << "a refused code writes nothing";
      continue;
    }
    // The reads below index into the file, so a wrong size has to end the test first.
    ASSERT_EQ(file.size(), static_cast<std::size_t>(kSaveDataSize));
    EXPECT_EQ(file[SavedUsedCodeAt(c.entry)], 1);
    EXPECT_EQ(SavedInt(file, SavedPassLevelAt(c.character)), c.after.level);
    EXPECT_EQ(SavedInt(file, kSavedFourthCharacter), c.after.fourth);
    EXPECT_EQ(SavedInt(file, kSavedBigItem4), c.after.bigItem4);
    EXPECT_EQ(SavedInt(file, kSavedBigItem5), c.after.bigItem5);
  }
}

TEST_F(PassCodeCheckTest, ACodeWorksOnceAndNothingOfItReachesTheLog) {
  // Drops the lines logged so far, leaving only those of the three checks.
  platform::test::TakeCapturedLog();
  // The first code unlocks the fourth character and brings level 0 to 1. Entered again it is
  // spent. The second code of the same kind finds the unlock done and only raises the level to 2,
  // within the tier, hence message 9.
  EXPECT_EQ(CheckPassCode(PassCode[0].code, 0), 6);
  EXPECT_EQ(CheckPassCode(PassCode[0].code, 0), 3);
  EXPECT_EQ(CheckPassCode(PassCode[1].code, 0), 9);
  for (const std::string& line : platform::test::TakeCapturedLog()) {
    // Each line is searched for the whole table, not just for the two codes entered.
    for (const PassCodeRecord& record : PassCode) EXPECT_EQ(line.find(record.code), std::string::npos) << line;
  }
}

}  // namespace
