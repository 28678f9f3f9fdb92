#pragma once
// The title in a directory of its own: save records at their start values,
// the button sounds loaded, and the places and pictures of the main page.
#include <cstdint>
#include <string>

#include "game_data_fixture.h"
#include "screen_script_fixture.h"

class TitleTest : public TempGameDataTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the machine setting that names the other product's file.
  void SetOtherProductPath(const std::string& path);
  // Whether the sound table entry is sounding.
  static bool Sounding(int entry);

  // The centres of the main page's buttons.
  static constexpr int kButtonX = 504;
  static constexpr int kNewGameY = 40;
  static constexpr int kContinueY = 88;
  static constexpr int kResultsY = 136;
  static constexpr int kLinkY = 184;
  static constexpr int kOptionsY = 232;
  // The centre of the back button of the continue and results pages.
  static constexpr int kBackX = 592;
  static constexpr int kBackY = 464;
  // Frames enough for a fade out and the next page's fade in.
  static constexpr int kPageChange = 40;
};

// The main page's background colour, left of its buttons.
std::uint16_t ShownTitleBackground();
