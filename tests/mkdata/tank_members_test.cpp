// The tank pose sheets stand on the battle's ground contact point: a cell is
// drawn with its corner at (x - 64, y - drawing offset), so in the level pose
// the tank's lowest pixels lie on the row just above that offset, around
// column 64.
#include <gtest/gtest.h>

#include "game_data_fixture.h"

namespace {

TEST(TankMembers, LevelPoseStandsOnTheContactPoint) {
  struct Type {
    const char* level_sheet;  // pose 2 of 0..4, the third sheet
    int offset;
  };
  const Type kTypes[] = {
      {"battle_chr/blue/dblue_3.bmp", 80},     {"battle_chr/tiger/tiger_03.bmp", 63},
      {"battle_chr/dual/dual_3.bmp", 78},      {"battle_chr/black/black_03.bmp", 78},
      {"battle_chr/mato/mato_03.bmp", 80},     {"battle_chr/zako/zako_03.bmp", 63},
      {"battle_chr/sireikan/sirei_03.bmp", 62},
  };
  for (const Type& t : kTypes) {
    SCOPED_TRACE(t.level_sheet);
    const mkdata::ImageMember& m = mkdata::FindImage(t.level_sheet);
    const mkdata_test::Bmp sheet = mkdata_test::LoadPicture(m);
    // Cell 0, the idle pose, in the sheet's top-left corner.
    int lowest = -1;
    int left = m.cell_width;
    int right = -1;
    for (int y = 0; y < m.cell_height; ++y) {
      for (int x = 0; x < m.cell_width; ++x) {
        if (sheet.At(x, y) == 0) continue;
        if (x < 24 && y < 24) continue;  // the cell-number label
        lowest = y;
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    EXPECT_GE(lowest, t.offset - 2);
    EXPECT_LE(lowest, t.offset - 1);
    EXPECT_LT(left, 64 - 10);
    EXPECT_GT(right, 64 + 10);
  }
}

}  // namespace
