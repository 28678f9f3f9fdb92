/*
 * Turns recorded frames of the clear screen back into text and a rank by comparing screen regions,
 * pixel for pixel, with the cells of the digit and rank sheets. A test stops the clock, runs the
 * screen, takes the first frame at full brightness and passes it to the reader, since a frame
 * still fading would match no cell.
 */
#include "clear_screen_fixture.h"

#include "media/game_clock.h"

namespace {

constexpr int kDigitW = 24;
constexpr int kDigitH = 32;

}  // namespace

const char* ClearScreenTest::BackgroundMember(int character) {
  static const char* const kMembers[4] = {"battle_clear/bg_blue.bmp", "battle_clear/bg_tiger.bmp",
                                          "battle_clear/bg_vint.bmp", "battle_clear/bg_black.bmp"};
  return kMembers[character];
}

ClearScreenTest::ClearScreenReading ClearScreenTest::ReadClearScreen(const std::vector<std::uint16_t>& frame,
                                                                     int character) {
  const auto digits = DrawnCells("battle_clear/suuzi.bmp", 12, 12, kDigitW, kDigitH);
  const auto ranks = DrawnCells("battle_clear/rank.bmp", 5, 5, 120, 112);
  const auto background = DrawnPicture(BackgroundMember(character));
  EXPECT_EQ(digits.size(), 12u);
  EXPECT_EQ(ranks.size(), 5u);
  EXPECT_FALSE(background.empty());
  const auto read = [&](int x, int y, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      const auto shown = Region(frame, x + kDigitW * i, y, kDigitW, kDigitH);
      char c = '?';
      for (std::size_t cell = 0; cell < digits.size(); ++cell) {
        // Cells 0 to 9 are the digits, 10 is the colon and 11 the percent sign.
        if (shown == digits[cell]) c = cell < 10 ? static_cast<char>('0' + cell) : cell == 10 ? ':' : '%';
      }
      if (c == '?' && !background.empty() && shown == Region(background, x + kDigitW * i, y, kDigitW, kDigitH)) {
        c = ' ';
      }
      text += c;
    }
    return text;
  };
  // The time takes eight cells from x 208, up to x 400. Each percentage takes four from x 304.
  ClearScreenReading reading{-1, read(208, 336, 8), read(304, 384, 4), read(304, 432, 4)};
  const auto rank = Region(frame, 488, 360, 120, 112);
  for (std::size_t cell = 0; cell < ranks.size(); ++cell) {
    if (rank == ranks[cell]) reading.rank = static_cast<int>(cell);
  }
  return reading;
}

const ShownFrame* ClearScreenTest::FirstFullFrame() {
  for (const ShownFrame& frame : Frames()) {
    if (frame.brightness >= 255) return &frame;
  }
  return nullptr;
}

void ClearScreenTest::StopClockAt(int ms) {
  GClockState = {5000, 5000, 5000 + static_cast<std::uint32_t>(ms), kGClockNone, -1};
}
