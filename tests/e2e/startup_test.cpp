// The program's start-up: the language check, the single instance, the
// start-up dialog's choices and the library's start-up with its retry.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/e2e/e2e_fixture.h"

namespace {

// The refusal of a second instance as the trace spells it.
constexpr const char* kRefusal = "msgbox 多重起動エラー: 複数のプログラムが起動されています。";

// The refusal comes before the first screen, so this run needs no input rules and leaves no save.
// Its status is 1, unlike the 255 of a refused second instance or a quit dialog.
TEST(E2eStartup, AnotherLanguageIsRefusedWithExitCodeOne) {
  E2eSettings settings;
  settings.env = {"LANG=C"};
  E2eRun run("language", settings);
  ASSERT_TRUE(run.Start());
  EXPECT_EQ(run.Wait(kShortRunSeconds), 1);
  EXPECT_NE(run.Stderr().find("Sorry, Japanese only"), std::string::npos);
  const std::vector<std::string> trace = run.Trace();
  EXPECT_TRUE(Traced(trace, "msgbox warning: Sorry, Japanese only"));
  EXPECT_FALSE(Traced(trace, "screen "));
  EXPECT_FALSE(run.HasSave());
}

TEST(E2eStartup, ASecondInstanceIsRefusedWhileTheFirstWaitsInTheDialog) {
  // The first stays in the dialog for a while (its loop pumps about every
  // 10 ms), then goes on in a window to the title.
  E2eSettings first_settings;
  // At about 10 ms a pump, 300 pumps keep the dialog open for roughly three seconds, and the
  // second instance must start and be refused within them.
  first_settings.input = std::string("on screen ShowStartDialog: wait 300; tap Tab; tap Return\n") + kRuleEscOnTitle;
  E2eRun first("first_instance", first_settings);
  // The second run has no input rules, so no scripted key would take it through the dialog if it
  // were let in.
  E2eRun second("second_instance", E2eSettings{});

  ASSERT_TRUE(first.Start());
  // The dialog's line shows that the first instance is past its own lock check. Without this wait
  // the two would race for the lock, and either could be the one refused.
  ASSERT_TRUE(first.WaitForTrace("screen ShowStartDialog", kShortRunSeconds));
  // Passing the first run is what makes the locks meet; in namespaces of its own the second would
  // find the lock free.
  ASSERT_TRUE(second.Start(&first));
  EXPECT_EQ(second.Wait(kShortRunSeconds), 255);
  // This must be read before first.Wait below. It proves that the first instance was still in the
  // dialog when the second had already ended.
  EXPECT_FALSE(Traced(first.Trace(), "return ShowStartDialog")) << "the first left the dialog too early";
  EXPECT_TRUE(Traced(second.Trace(), kRefusal));
  EXPECT_NE(second.Stderr().find("複数のプログラムが起動されています。"), std::string::npos);
  EXPECT_FALSE(Traced(second.Trace(), "screen "));

  EXPECT_EQ(first.Wait(kShortRunSeconds), 0);
  EXPECT_EQ(FlowFault(first.Trace()), "");
  EXPECT_TRUE(Traced(first.Trace(), "return RunTitleMenu -1"));
}

TEST(E2eStartup, QuittingTheDialogEndsWithoutASave) {
  const struct {
    const char* name;
    const char* steps;
  } cases[] = {
      {"quit_button", "tap Tab; tap Tab; tap Return"},
      {"close_box", "close"},
      {"alt_f4", "key Left Alt down; tap F4; key Left Alt up"},
  };
  // E2eRun can be neither copied nor moved, so the vector holds pointers. The runs stay in place
  // while it grows, which keeps the raw pointers in started valid.
  std::vector<std::unique_ptr<E2eRun>> runs;
  std::vector<E2eRun*> started;
  for (const auto& c : cases) {
    E2eSettings settings;
    settings.input = std::string("on screen ShowStartDialog: wait 3; ") + c.steps + "\n";
    runs.push_back(std::make_unique<E2eRun>(c.name, settings));
    started.push_back(runs.back().get());
  }
  const std::vector<int> statuses = RunSideBySide(started, kShortRunSeconds);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    // The program's -1 arrives as 255, because an exit status keeps the low eight bits.
    EXPECT_EQ(statuses[i], 255);
    EXPECT_EQ(FlowFault(runs[i]->Trace()), "");
    EXPECT_TRUE(Traced(runs[i]->Trace(), "return ShowStartDialog -1"));
    EXPECT_FALSE(runs[i]->HasSave());
  }
}

// The retry is told by the number of failed starts: with "1" the second start succeeds and the run
// ends with 0, with "2" both fail and the program gives up with 255.
TEST(E2eStartup, TheDialogsChoiceAndTheLibrarysRetryReachTheSave) {
  const struct {
    const char* name;
    const char* dialog;    // the steps in the dialog
    const char* failures;  // KAME_TEST_FAIL_START
    int status;
    int fullScreen;     // the saved choice
    int libraryStarts;  // start-ups that failed, as the log tells
  } cases[] = {
      {"window", "tap Tab; tap Return", "", 0, 0, 0},
      {"full_screen", "tap Return", "", 0, 1, 0},
      {"retry", "tap Tab; tap Return", "1", 0, 0, 1},
      {"no_library", "tap Tab; tap Return", "2", 255, 0, 2},
  };
  std::vector<std::unique_ptr<E2eRun>> runs;
  std::vector<E2eRun*> started;
  for (const auto& c : cases) {
    E2eSettings settings;
    settings.input = std::string("on screen ShowStartDialog: wait 3; ") + c.dialog + "\n" + kRuleEscOnTitle;
    // An empty value unsets the variable, so the first two cases run without a forced failure.
    settings.env = {std::string("KAME_TEST_FAIL_START=") + c.failures};
    runs.push_back(std::make_unique<E2eRun>(c.name, settings));
    started.push_back(runs.back().get());
  }
  const std::vector<int> statuses = RunSideBySide(started, kShortRunSeconds);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const std::vector<std::string> trace = runs[i]->Trace();
    EXPECT_EQ(statuses[i], cases[i].status);
    // This holds for no_library as well: the dialog's choice is saved before the library starts,
    // so a failed start does not lose it. The assertion stops the test before a missing save is
    // read.
    ASSERT_TRUE(runs[i]->HasSave());
    EXPECT_EQ(SaveInt(runs[i]->Save(), kSaveFullScreen), cases[i].fullScreen);
    int failed = 0;
    // The whole line is compared and counted, since finding it once would not tell one failed
    // start from two.
    for (const std::string& line : trace) failed += line == "log start-up: failed as the test asked" ? 1 : 0;
    EXPECT_EQ(failed, cases[i].libraryStarts);
    if (cases[i].status == 0) {
      EXPECT_EQ(FlowFault(trace), "");
      EXPECT_TRUE(Traced(trace, "return RunTitleMenu -1"));
    } else {
      // With both starts failed the program ends before the movie, so the title's Esc rule finds
      // no screen to act on. The trace spells the exit as -1 where Wait gives 255.
      EXPECT_FALSE(Traced(trace, "screen PlayMovieScene"));
      EXPECT_TRUE(Traced(trace, "exit -1"));
    }
  }
}

}  // namespace
