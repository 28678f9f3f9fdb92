#include "game/scenes/garage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/battle/stage_info.h"
#include "game/main/save_data.h"
#include "media/buttons.h"
#include "media/image_slots.h"
#include "platform/draw_state.h"
#include "platform/input_text.h"
#include "platform/screen.h"
#include "platform/test_seams.h"
#include "select_screen_fixture.h"

namespace {

using Slots = std::array<int, kGarageSlotCount>;

int ItemX(int kind) { return 48 + 96 * (kind % 2); }
int ItemY(int kind) { return 72 + 96 * (kind / 2); }

std::vector<std::uint16_t> Drawn(const std::function<void()>& draw) {
  platform::SetDrawBrightness(255, 255, 255);
  platform::ClearDrawScreen();
  draw();
  return platform::test::BackBufferCopy();
}

std::vector<std::uint16_t> Region(const std::vector<std::uint16_t>& screen, int x, int y, int w, int h) {
  std::vector<std::uint16_t> region;
  for (int row = y; row < y + h; ++row) {
    region.insert(region.end(), screen.begin() + row * 640 + x, screen.begin() + row * 640 + x + w);
  }
  return region;
}

void SetSlots(const Slots& slots) { std::copy(slots.begin(), slots.end(), GarageSlots); }
Slots GetSlots() {
  Slots slots{};
  std::copy(GarageSlots, GarageSlots + kGarageSlotCount, slots.begin());
  return slots;
}

class GarageTest : public SelectScreenTest {
 protected:
  void SetUp() override {
    SelectScreenTest::SetUp();
    LoadGarageImages(&images_);
    ResetButtons();
    platform::test::TakeCapturedLog();
  }
  void TearDown() override {
    FreeGarageImages(&images_);
    ResetButtons();
    SelectScreenTest::TearDown();
  }
  GarageImages images_{};
};

TEST_F(GarageTest, BigItemsOfferedByStageAndUnlocks) {
  struct Case {
    int stage;
    int unlock4;
    int unlock5;
    std::set<int> offered;
  } cases[] = {
      {0, 0, 0, {}},           {6, 0, 0, {}},           {6, 1, 1, {4, 5}},
      {7, 0, 0, {0, 1}},       {7, 0, 1, {0, 1, 5}},    {8, 0, 0, {0, 1, 2, 3}},
      {8, 1, 0, {0, 1, 2, 3, 4}}, {14, 1, 1, {0, 1, 2, 3, 4, 5}},
  };
  const std::vector<std::uint16_t> items = Drawn([&] {
    for (int kind = 0; kind < kBigItemKindCount; ++kind) {
      DrawGDivImage(kind, ItemX(kind), ItemY(kind), images_.items, 0);
    }
  });
  const std::vector<std::uint16_t> black(80 * 88, 0);
  for (const Case& c : cases) {
    BigItemUnlocked[0] = c.unlock4;
    BigItemUnlocked[1] = c.unlock5;
    ResetButtons();
    GarageState state{-1, -1, 0};
    OpenGarage(&state, images_, StageInfo[c.stage].garage);
    EXPECT_EQ(state.note, 6) << "the greeting m7";
    const std::vector<std::uint16_t> screen = Drawn([] { DrawButtons(); });
    for (int kind = 0; kind < kBigItemKindCount; ++kind) {
      const std::vector<std::uint16_t> place = Region(screen, ItemX(kind), ItemY(kind), 80, 88);
      const bool offered = c.offered.count(kind) == 1;
      EXPECT_TRUE(place == (offered ? Region(items, ItemX(kind), ItemY(kind), 80, 88) : black))
          << "stage " << c.stage << " kind " << kind << (offered ? " offered" : " not offered");
    }
  }
}

struct ActCase {
  const char* name;
  int item;  // selected before
  int slot;
  Slots before;
  int clicked;
  int typed;
  Slots after;
  int note;     // afterwards; 6 (m7) unchanged
  int outcome;
  const char* log;  // the line logged, or null
};

TEST_F(GarageTest, PutRemoveSelectAndLeave) {
  constexpr int E = kNoItem;
  const ActCase cases[] = {
      {"put with no big item selected", -1, -1, {E, E, E, E}, 10, 0, {E, E, E, E}, 6, kGarageStay, nullptr},
      {"put into the first slot", 3, -1, {E, E, E, E}, 10, 0, {3, E, E, E}, 7, kGarageStay, nullptr},
      {"put into the first empty slot", 3, -1, {0, E, 2, E}, 10, 0, {0, 3, 2, E}, 7, kGarageStay, nullptr},
      {"put with all four filled", 5, -1, {0, 1, 2, 3}, 10, 0, {0, 1, 2, 3}, 6, kGarageStay, nullptr},
      {"put into the selected slot replaces it", 5, 2, {0, 1, 2, 3}, 10, 0, {0, 1, 5, 3}, 7, kGarageStay, nullptr},
      {"put into a selected empty slot", 4, 3, {E, E, E, E}, 10, 0, {E, E, E, 4}, 7, kGarageStay, nullptr},
      {"one item in several slots", 1, -1, {1, E, E, E}, 10, 0, {1, 1, E, E}, 7, kGarageStay, nullptr},
      {"remove with no slot selected", 2, -1, {0, 1, 2, 3}, 11, 0, {0, 1, 2, 3}, 6, kGarageStay, nullptr},
      {"remove the selected slot", -1, 1, {0, 1, 2, 3}, 11, 0, {0, E, 2, 3}, 8, kGarageStay, nullptr},
      {"remove from an empty selected slot", -1, 0, {E, 1, 2, 3}, 11, 0, {E, 1, 2, 3}, 8, kGarageStay, nullptr},
      {"select big item 0", -1, -1, {E, E, E, E}, 16, 0, {E, E, E, E}, 0, kGarageStay, "Big Item: 0."},
      {"select big item 5", 2, -1, {E, E, E, E}, 21, 0, {E, E, E, E}, 5, kGarageStay, "Big Item: 5."},
      {"select slot 3", -1, -1, {E, E, E, E}, 27, 0, {E, E, E, E}, 6, kGarageStay, "Mini Item: 3."},
      {"back", -1, -1, {0, E, E, E}, 99, 0, {0, E, E, E}, 6, kGarageBack, nullptr},
      {"Esc", -1, -1, {0, E, E, E}, -1, platform::kTypedEscape, {0, E, E, E}, 6, kGarageLeave, nullptr},
      {"Esc beside a click acts on the click", -1, -1, {E, E, E, E}, 24, platform::kTypedEscape, {E, E, E, E}, 6,
       kGarageStay, "Mini Item: 0."},
      {"another typed character", -1, -1, {E, E, E, E}, -1, 'a', {E, E, E, E}, 6, kGarageStay, nullptr},
  };
  for (const ActCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetSlots(c.before);
    GarageState state{c.item, c.slot, 6};
    EXPECT_EQ(UpdateGarage(&state, images_, c.clicked, c.typed), c.outcome);
    EXPECT_EQ(GetSlots(), c.after);
    EXPECT_EQ(state.note, c.note);
    const std::vector<std::string> log = platform::test::TakeCapturedLog();
    if (c.log == nullptr) {
      EXPECT_TRUE(log.empty());
    } else {
      EXPECT_EQ(log, std::vector<std::string>{c.log});
    }
  }
  EXPECT_TRUE(SaveFile().empty()) << "the garage writes no save data";
}

TEST_F(GarageTest, TheNoteSlotsAndSelectionMarksAreDrawn) {
  SetSlots({2, kNoItem, 5, 0});
  GarageState state{3, 1, 3};
  const std::vector<std::uint16_t> expected = Drawn([&] {
    DrawGImage(320, 16, images_.notes[3], 0);
    const int cells[4] = {3, 0, 6, 1};
    for (int j = 0; j < 4; ++j) DrawGDivImage(cells[j], 272 + 59 * j, 384, images_.slotContents, 0);
    DrawGImage(331, 384, images_.slotMark, 0);
    DrawGImage(144, 168, images_.itemMark, 0);
  });
  EXPECT_TRUE(Drawn([&] { UpdateGarage(&state, images_, -1, 0); }) == expected);
}

}  // namespace
