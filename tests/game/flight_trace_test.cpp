// The flight trace tool, run as a program: its usage, and its trace of the
// worked shot against the points worked out by hand.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TraceRun {
  int status;
  std::vector<std::string> lines;
};

TraceRun Trace(const std::string& arguments) {
  const std::string command = std::string(KAME_FLIGHT_TRACE) + " " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  TraceRun run{-1, {}};
  if (pipe == nullptr) return run;
  char line[512];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::string text = line;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    run.lines.push_back(text);
  }
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

TEST(FlightTraceTest, BadArgumentsGiveTheUsage) {
  for (const char* arguments : {"", "1600 900 700 300 699 UP 45 30 0", "1600 900 700 300 699 LEFT 45 30",
                                "1600 900 700 300 699 LEFT 45 3x 0", "0 900 700 300 699 LEFT 45 30 0"}) {
    const TraceRun run = Trace(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_TRUE(run.lines.empty()) << arguments;
  }
}

TEST(FlightTraceTest, WorkedShotStepByStep) {
  // Ground from row 701: the worked shot's points until it lands there.
  const TraceRun run = Trace("1600 900 701 800 700 LEFT 30 20 0");
  ASSERT_EQ(run.status, 0);
  ASSERT_GT(run.lines.size(), 52u);
  const std::vector<std::string> launch = Words(run.lines[0]);
  ASSERT_EQ(launch.size(), 5u);
  EXPECT_EQ(launch[0], "launch");
  EXPECT_EQ(launch[1] + " " + launch[2], "793 672");
  EXPECT_NEAR(std::strtod(launch[3].c_str(), nullptr), -28 * 0.8660254037844386, 1e-6);
  EXPECT_NEAR(std::strtod(launch[4].c_str(), nullptr), -14.0, 1e-6);
  struct Step {
    std::size_t line;
    const char* text;  // STEPS NX NY K
  };
  for (const Step& step : {Step{1, "2 786 668 1"}, Step{10, "11 723 632 1"}, Step{50, "51 480 528 0"}}) {
    const std::vector<std::string> words = Words(run.lines[step.line]);
    ASSERT_EQ(words.size(), 6u) << step.line;
    EXPECT_EQ(words[0] + " " + words[1] + " " + words[2] + " " + words[3], step.text);
  }
  const std::vector<std::string> end = Words(run.lines.back());
  ASSERT_EQ(end.size(), 4u);
  EXPECT_EQ(end[0], "end");
  EXPECT_EQ(end[1], "terrain");
  EXPECT_EQ(end[3], "701");
}

TEST(FlightTraceTest, ShotOnTheShootersOwnBox) {
  const TraceRun run = Trace("1600 900 700 300 699 RIGHT 60 1 0");
  ASSERT_EQ(run.status, 0);
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(Words(run.lines.back())[1], "tank");
}

}  // namespace
