// Whole battles of every stage, played by the autopilot on the generated
// game data under the virtual clock, each in a process of its own (so every
// run starts from the program's start state), all at once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/battle/autopilot.h"
#include "game/battle/battle_frame_observer.h"
#include "game/battle/battle_resources.h"
#include "game/battle/battle_scene.h"
#include "game/battle/battle_state.h"
#include "game/battle/stage_info.h"
#include "game/battle/tank_types.h"
#include "game/main/save_data.h"
#include "media/fade.h"
#include "media/fonts.h"
#include "media/garc.h"
#include "media/image_slots.h"
#include "media/sound_slots.h"
#include "platform/draw_state.h"
#include "platform/library.h"
#include "platform/random.h"
#include "platform/test_seams.h"

namespace {

// Observe closes the window from this frame on and RunChild then reports result 0, which the test
// rejects, so a battle that never ends becomes a failure instead of a hang.
constexpr int kFrameCap = 30000;
constexpr int kCheckFrame = 45;  // the fade-in is over, no shot has landed yet

struct BattleRun {
  int stage;
  int character;
  std::uint32_t seed;
  bool drawn;  // draw the first frames and check the panel and a tank by read-back
};

struct RunState {
  // Running hash of every observed frame. Each run starts it from the same value, so two runs can
  // be compared by this number alone.
  std::uint64_t trace = 1469598103934665603ull;
  bool drawn = false;
  // No tank has index -1, so the first observed frame always counts as a turn change, the one
  // CheckTurnOrder lets pass unchecked.
  int lastCurrent = -1;
  int lastDelay = 0;
  int turnChanges = 0;
  std::string failure;
};

// The frame observer takes no arguments, so the run's state has to be global. Each forked child
// works on its own copy.
RunState g_run;

void Mix(std::uint64_t value) {
  // Folds in all eight bytes, lowest first. The multiplication after each xor makes the order of
  // the values count, not just their set.
  for (int i = 0; i < 8; ++i) {
    g_run.trace ^= (value >> (8 * i)) & 0xFF;
    g_run.trace *= 1099511628211ull;
  }
}

void Fail(const std::string& what) {
  // Keeps only the first failure, since later ones are often its consequences.
  if (g_run.failure.empty()) g_run.failure = "frame " + std::to_string(FrameCount) + ": " + what;
}

// After every turn change but the first, the new current tank stands at its
// turn delay and no other living tank is below 0, nor at 0 below its number.
void CheckTurnOrder() {
  const Tank& current = Tanks[CurrentTank];
  // A tank may get two turns running. The index then stays the same and only a drop in its delay
  // shows the new turn, say from 900 on the last frame to 500 now.
  const bool changed = CurrentTank != g_run.lastCurrent || current.delay < g_run.lastDelay;
  g_run.lastCurrent = CurrentTank;
  g_run.lastDelay = current.delay;
  if (!changed) return;
  if (++g_run.turnChanges == 1) return;
  bool anyone_lives = false;
  for (int i = 0; i < TankCount; ++i) anyone_lives = anyone_lives || Tanks[i].life > 0;
  // With every tank dead there is no rightful next one, so the delays prove nothing.
  if (!anyone_lives) return;
  if (current.delay != TankSpec[current.type].turnDelay) Fail("the new current tank's delay is not its turn delay");
  for (int i = 0; i < TankCount; ++i) {
    if (i == CurrentTank || Tanks[i].life <= 0) continue;
    if (Tanks[i].delay < 0) Fail("a living tank's delay is negative");
    // Ties go to the lowest index: with tank 2 current, tank 1 alive at delay 0 is a failure,
    // while tank 3 at 0 is fine.
    if (Tanks[i].delay == 0 && i < CurrentTank) Fail("a lower tank at delay 0 lost the tie");
  }
}

// What was drawn last shows in the back buffer: drawing the same picture
// again over it changes (almost) nothing in the block.
bool ShowsOnTop(int x, int y, int size, void (*redraw)()) {
  const std::vector<std::uint16_t> before = platform::test::BackBufferCopy();
  redraw();
  int same = 0;
  int varied = 0;
  for (int dy = 0; dy < size; ++dy) {
    for (int dx = 0; dx < size; ++dx) {
      const int at = (y + dy) * 640 + x + dx;
      if (platform::test::BackBufferPixel(x + dx, y + dy) == before[static_cast<std::size_t>(at)]) ++same;
      // Counts pixels that differ from the block's top left one. Without this a blank block could
      // pass when the redraw draws nothing either.
      if (before[static_cast<std::size_t>(at)] != before[static_cast<std::size_t>(y * 640 + x)]) ++varied;
    }
  }
  // Nine tenths must match: for a block of 24 that is at least 519 of 576 pixels, for one of 16 at
  // least 231 of 256.
  return same * 10 >= size * size * 9 && varied > 0;
}

void RedrawPanel() { DrawGImageRect(0, 362, 0, 362, 640, 118, BattleImages.panel, 0); }

void RedrawPlayer() {
  const Tank& t = Tanks[0];
  const int cell = TankAnimations[t.type][0][t.special][0];
  DrawGDivImage(cell, t.x - t.drawDx - CameraX, t.y - t.drawDy - CameraY, t.poseSheets[t.shownTilt], t.facing != 1);
}

void CheckDrawing() {
  // A dimmed brightness left over from the frame would darken the redrawn picture and spoil the
  // comparison.
  platform::SetDrawBrightness(255, 255, 255);
  if (!ShowsOnTop(440, 440, 24, RedrawPanel)) Fail("the panel is not drawn");
  const Tank& t = Tanks[0];
  const int x = t.x - CameraX - 8;
  const int y = t.y - CameraY - 36;
  // The block must lie wholly in the 640 x 400 view above the panel. If the camera has the tank
  // elsewhere, or its state is not 2, the check is skipped rather than failed.
  if (t.state == 2 && x >= 0 && y >= 0 && x + 16 <= 640 && y + 16 <= 400 && !ShowsOnTop(x, y, 16, RedrawPlayer)) {
    Fail("the player's tank is not drawn");
  }
  // The pictures have been checked, so the rest of the battle runs without drawing.
  platform::test::SkipDrawing(true);
}

void Observe() {
  Mix(static_cast<std::uint32_t>(FrameCount));
  Mix(static_cast<std::uint32_t>(CurrentTank));
  Mix(static_cast<std::uint32_t>(Wind));
  for (int i = 0; i < TankCount; ++i) {
    const Tank& t = Tanks[i];
    // The cast to 32 bits gives negative values a fixed form: -1 enters the hash as 0xFFFFFFFF
    // with four zero bytes above it. Adding or reordering fields changes every trace, but the test
    // only compares traces within one run of the program.
    for (int v : {t.x, t.y, t.state, t.life, t.shownLife, t.delay}) Mix(static_cast<std::uint32_t>(v));
  }
  CheckTurnOrder();
  if (g_run.drawn && FrameCount == kCheckFrame) CheckDrawing();
  if (FrameCount >= kFrameCap) platform::test::InjectWindowClose();
}

// Hands the child's lines to the parent and ends the child (without the
// exit handlers, which belong to the parent).
[[noreturn]] void Finish(int fd, const std::string& line) {
  const ssize_t written = write(fd, line.data(), line.size());
  _exit(written == static_cast<ssize_t>(line.size()) ? 0 : 1);
}

[[noreturn]] void RunChild(const BattleRun& run, int fd) {
  // An error line leaves with exit code 0 and so is not reported as a crash. It still fails the
  // test, because it has no result field.
  if (chdir(KAME_GAME_DIR) != 0) Finish(fd, "error chdir\n");
  platform::test::UseVirtualClock(1000);
  platform::ChangeWindowMode(1);
  if (platform::StartLibrary() != 0) Finish(fd, "error start\n");
  ResetBattleHandles();
  InitGArc();
  InitGImage();
  InitGSound();
  GameArchiveSlot = OpenGArc("data.lib");
  CreateLargeFont();
  CreateSmallFont();
  LoadPanelImages();
  LoadBattleResources();
  ResetBattleState();
  // Seeding comes after loading and reset, so random numbers drawn before this point cannot shift
  // the battle.
  platform::SeedRandom(run.seed);
  CurrentCharacter = run.character;
  g_run = RunState{};
  g_run.drawn = run.drawn;
  platform::test::SkipDrawing(!run.drawn);
  StartAutopilot();
  AddBattleFrameObserver(Observe);
  const int result = RunBattle(run.stage);
  char line[256];
  std::snprintf(line, sizeof line, "battle stage %d seed %u result %d frames %d trace %016" PRIx64 "\n", run.stage,
                run.seed, FrameCount >= kFrameCap ? 0 : result, FrameCount, g_run.trace);
  Finish(fd, std::string(line) + (g_run.failure.empty() ? "" : "failure " + g_run.failure + "\n"));
}

struct Child {
  BattleRun run;
  pid_t pid;
  int fd;
  std::string output;
};

std::vector<Child> RunAll(const std::vector<BattleRun>& runs) {
  std::vector<Child> children;
  for (const BattleRun& run : runs) {
    int fds[2];
    // A run without a pipe is left out, and the test notices because it compares the number of
    // children with the number of runs.
    if (pipe(fds) != 0) continue;
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      // RunChild never returns, so a child cannot go on round this loop and fork children of its
      // own.
      RunChild(run, fds[1]);
    }
    // The parent must drop its write end before the next fork. If it or a later child still held
    // it, the read loop below would not see the end of the output when this child exits.
    close(fds[1]);
    children.push_back(Child{run, pid, fds[0], ""});
  }
  // Reading starts only after all children are running, so they play side by side. The results
  // keep the order of runs, which the test relies on when it indexes them.
  for (Child& child : children) {
    char buffer[512];
    ssize_t n;
    while ((n = read(child.fd, buffer, sizeof buffer)) > 0) child.output.append(buffer, static_cast<std::size_t>(n));
    close(child.fd);
    int status = 0;
    waitpid(child.pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) child.output += "failure the run crashed\n";
  }
  return children;
}

int FirstPlayable(int stage) {
  for (int type = 0; type < kCharacterTypeCount; ++type) {
    if (StageInfo[stage].playable[type] == '1') return type;
  }
  return 0;
}

// Returns the word after a name that has a space on both sides, or an empty string if there is
// none. In "seed 5 result -1 frames 812" the name "result" gives "-1".
std::string Field(const std::string& output, const std::string& name) {
  const std::size_t at = output.find(" " + name + " ");
  if (at == std::string::npos) return "";
  const std::size_t start = at + name.size() + 2;
  return output.substr(start, output.find_first_of(" \n", start) - start);
}

TEST(BattleStages, EveryStageEndsAndTheSameSeedRepeatsItsTrace) {
  std::vector<BattleRun> runs;
  for (int stage = 0; stage < kStageCount; ++stage) {
    const int character = stage == 13 ? 3 : FirstPlayable(stage);  // stage 13 with type 3: seven tanks
    runs.push_back(BattleRun{stage, character, 1000u + static_cast<std::uint32_t>(stage), true});
  }
  // Repeats stage 5 with the seed it has above, 1000 + 5, but undrawn. The traces can only be
  // expected to agree while FirstPlayable(5) is also character 1.
  runs.push_back(BattleRun{5, 1, 1005u, false});
  runs.push_back(BattleRun{5, 1, 77u, false});
  const std::vector<Child> children = RunAll(runs);
  ASSERT_EQ(children.size(), runs.size());

  for (const Child& child : children) {
    std::fputs(child.output.c_str(), stdout);
    SCOPED_TRACE(child.output);
    EXPECT_EQ(child.output.find("failure"), std::string::npos);
    const std::string result = Field(child.output, "result");
    EXPECT_TRUE(result == "1" || result == "-1") << "stage " << child.run.stage;
  }
  // The stage runs fill indices 0 to kStageCount - 1, so the two extra runs follow at base and
  // base + 1.
  const std::size_t base = kStageCount;
  EXPECT_EQ(Field(children[5].output, "trace"), Field(children[base].output, "trace"))
      << "the same seed, drawn or not, gives the same battle";
  EXPECT_NE(Field(children[base].output, "trace"), Field(children[base + 1].output, "trace"))
      << "another seed gives another battle";
}

}  // namespace
