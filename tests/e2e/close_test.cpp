// The window's close at every stage of the program: each run ends with exit
// code 0 and leaves the single-instance lock free.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/e2e_fixture.h"

namespace {

// The rules that lead through the program, one per screen, in the order
// the screens come. A run takes those up to the screen it closes: the
// steps of all fired rules run one after another, so a rule for the
// closed screen would hold the close back.
constexpr const char* kDialog = "on screen ShowStartDialog: wait 3; tap Tab; tap Return\n";
constexpr const char* kNewGame = "on screen RunTitleMenu: wait 10; click 500 40\n";
// The continue page, then the button of stage 14 there.
constexpr const char* kStageFourteen = "on screen RunTitleMenu: wait 10; click 504 88; wait 40; click 412 428\n";
constexpr const char* kStory =
    "on screen RunAdvScene: key Return down\n"
    "on return RunAdvScene: key Return up\n";
constexpr const char* kStart = "on screen RunCharacterSelect: wait 10; click 48 464\n";
constexpr const char* kClear = "on screen RunBattleClear: wait 10; tap Z\n";
constexpr const char* kRetry = "on screen RunBattleContinue: wait 10; click 258 213\n";

struct CloseCase {
  const char* name;
  std::vector<const char*> road;  // the rules that lead there
  const char* close;              // the rule that closes the window
  const char* ended;              // the trace line of the screen the close ended
  bool recorded;                  // the won battle of stage 0 was recorded in the save
};

// The fade-out after the win of stage 0 starts 65 frames after the enemy's
// death sound (its life gauge runs down first) and lasts 16 frames: a close
// 72 frames after the sound lands within it, with this seed.
const CloseCase kCases[] = {
    {"logo", {kDialog}, "on return ShowStartDialog: wait 5; close", "return PlayMovieScene -99", false},
    {"movie", {kDialog}, "on movie data/mov/OP_02.mpg ok: wait 5; close", "return PlayMovieScene -99", false},
    // The main thread takes no events while it loads: the title that
    // follows sees the close at once.
    {"loading", {kDialog}, "on log load nowload/load.bmp: close", "return RunTitleMenu -1", false},
    {"title", {kDialog}, "on screen RunTitleMenu: wait 5; close", "return RunTitleMenu -1", false},
    {"story", {kDialog, kNewGame}, "on screen RunAdvScene: wait 5; close", "return RunAdvScene -99", false},
    {"select", {kDialog, kNewGame, kStory}, "on screen RunCharacterSelect: wait 5; close",
     "return RunCharacterSelect -99", false},
    {"battle", {kDialog, kNewGame, kStory, kStart}, "on screen RunBattle: wait 60; close", "return RunBattle 0",
     false},
    {"win_fade_out", {kDialog, kNewGame, kStory, kStart}, "on sound wav/game_03.wav #1: wait 72; close",
     "return RunBattleClear -99", true},
    {"clear_screen", {kDialog, kNewGame, kStory, kStart}, "on screen RunBattleClear: wait 5; close",
     "return RunBattleClear -99", true},
    {"ending", {kDialog, kStageFourteen, kStory, kStart, kClear, kRetry}, "on screen RunEnding: wait 5; close",
     "return RunEnding -99", false},
};

bool LockFree(const std::string& runtime) {
  const std::string path = runtime + "/KameSemaphore.lock";
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const bool taken = flock(fd, LOCK_EX | LOCK_NB) == 0;
  close(fd);
  return taken;
}

std::vector<std::uint8_t> StageFourteenCleared() {
  std::vector<std::uint8_t> save = FreshSave();
  const std::size_t record = kSaveStageRecords + 12 * 14;
  SetSaveInt(&save, record, 200000);
  SetSaveInt(&save, kSaveLastPlay, 200000);
  SetSaveInt(&save, kSaveLastPlay + 8, 14);
  return save;
}

TEST(E2eClose, ACloseAnywhereEndsTheProgramWithZero) {
  std::vector<std::unique_ptr<E2eRun>> runs;
  std::vector<E2eRun*> started;
  for (const CloseCase& c : kCases) {
    E2eSettings settings;
    for (const char* rule : c.road) settings.input += rule;
    settings.input += std::string(c.close) + "\n";
    // The way to stage 14 starts from a save in which it was cleared.
    if (std::find(c.road.begin(), c.road.end(), kStageFourteen) != c.road.end()) settings.save = StageFourteenCleared();
    runs.push_back(std::make_unique<E2eRun>(std::string("close_") + c.name, settings));
    started.push_back(runs.back().get());
  }
  const std::vector<int> statuses = RunSideBySide(started, kShortRunSeconds);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const CloseCase& c = kCases[i];
    SCOPED_TRACE(c.name);
    const std::vector<std::string> trace = runs[i]->Trace();
    EXPECT_EQ(statuses[i], 0);
    EXPECT_EQ(FlowFault(trace), "");
    EXPECT_TRUE(Traced(trace, c.ended));
    EXPECT_TRUE(LockFree(runs[i]->Directory() + "/runtime"));
    if (c.recorded) {
      // The win was graded although the window closed: the record stands.
      EXPECT_TRUE(Traced(trace, "return RunBattle 1"));
      EXPECT_TRUE(Traced(trace, "save", FindTraced(trace, "screen RateBattle")));
      EXPECT_GT(SaveInt(runs[i]->Save(), kSaveStageRecords), 0);
    }
  }
}

}  // namespace
