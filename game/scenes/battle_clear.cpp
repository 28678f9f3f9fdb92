#include "game/scenes/battle_clear.h"

#include <cstdio>

#include "game/main/save_data.h"
#include "game/main/screen_trace.h"
#include "game/scenes/menu_images.h"
#include "game/scenes/screen_frame.h"
#include "media/game_clock.h"
#include "media/image_slots.h"
#include "media/input_poll.h"
#include "media/music.h"
#include "platform/input_pad.h"

namespace {

const char* const kBackgrounds[kCharacterTypeCount] = {
    "battle_clear/bg_blue.bmp",
    "battle_clear/bg_tiger.bmp",
    "battle_clear/bg_vint.bmp",
    "battle_clear/bg_black.bmp",
};

// Cells of the digit sheet besides the digits 0..9.
constexpr int kSeparatorCell = 10;
constexpr int kPercentCell = 11;
constexpr int kDigitWidth = 24;

struct PlayTime {
  int hours;
  int minutes;
  int seconds;
};

PlayTime SplitPlayTime(int ms) { return {ms / 3600000, (ms / 60000) % 60, (ms / 1000) % 60}; }

// hh:mm:ss from x 208 at y 336; 100 hours and more show their last two digits.
void DrawPlayTime(const PlayTime& time, int digits) {
  const int cells[8] = {(time.hours / 10) % 10, time.hours % 10, kSeparatorCell, time.minutes / 10,
                        time.minutes % 10, kSeparatorCell, time.seconds / 10, time.seconds % 10};
  for (int i = 0; i < 8; ++i) DrawGDivImage(cells[i], 208 + kDigitWidth * i, 336, digits, 0);
}

// The value as "%3d": three characters right-aligned at x 304, 328 and 352,
// of which only digits draw, then the sign at x 376. A longer text shows its
// first three characters.
void DrawPercentage(int value, int y, int digits) {
  char text[4];
  std::snprintf(text, sizeof text, "%3d", value);
  for (int i = 0; i < 3 && text[i] != '\0'; ++i) {
    if (text[i] >= '0' && text[i] <= '9') DrawGDivImage(text[i] - '0', 304 + kDigitWidth * i, y, digits, 0);
  }
  DrawGDivImage(kPercentCell, 376, y, digits, 0);
}

}  // namespace

int RunBattleClear(int rank, int hit, int life) {
  const ScreenTrace trace("RunBattleClear", rank, hit, life);
  ScreenFrame frame;
  const PlayTime time = SplitPlayTime(GetGClock());
  const bool known_character = CurrentCharacter >= 0 && CurrentCharacter < kCharacterTypeCount;
  int background = known_character ? LoadMenuImage(kBackgrounds[CurrentCharacter]) : -1;
  int ranks = LoadMenuSheet("battle_clear/rank.bmp", 5, 5, 1, 120, 112);
  int digits = LoadMenuSheet("battle_clear/suuzi.bmp", 12, 12, 1, kDigitWidth, 32);
  PlayGMusic("data/wav/bgm_07.mid", 2);
  while (frame.Begin()) {
    DrawGImage(0, 0, background, 0);
    DrawGDivImage(rank, 488, 360, ranks, 0);
    DrawPlayTime(time, digits);
    DrawPercentage(hit, 384, digits);
    DrawPercentage(life, 432, digits);
    // Only the pad word: the key word and its change mask stay as the battle left them.
    GInputState.padWord = platform::GetPadState();
    if (GInputState.padWord != 0) frame.Answer(1);
    if (!frame.End()) break;
  }
  FreeMenuImage(background);
  FreeMenuImage(ranks);
  FreeMenuImage(digits);
  return trace.Leave(frame.Result());
}
