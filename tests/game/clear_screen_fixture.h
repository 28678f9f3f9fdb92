#pragma once
// Reads back what the clear screen shows: the rank, the play time and the
// two percentages, told apart by comparing with the sheets' own cells.
#include <cstdint>
#include <string>
#include <vector>

#include "recorded_screen_fixture.h"

class ClearScreenTest : public RecordedScreenTest {
 protected:
  struct ClearScreenReading {
    int rank;          // the rank cell shown, -1 when none matches
    std::string time;  // as "hh:mm:ss"
    std::string hit;   // "%3d" and the sign; ' ' background, '?' anything else
    std::string life;
  };
  // Reads a frame shown at full brightness over character's background.
  static ClearScreenReading ReadClearScreen(const std::vector<std::uint16_t>& frame, int character);
  // The first frame shown at full brightness, or null.
  static const ShownFrame* FirstFullFrame();
  static const char* BackgroundMember(int character);
  // Stops the game clock as the battle leaves it: ms after its start.
  static void StopClockAt(int ms);
};
