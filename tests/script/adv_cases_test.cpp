// The story-script cases played through the runner's fakes: each prints
// the lines it wants in order, none it does not, and as many of a kind as it
// counts. No scene hands -1 to a free, stop or movie call.
#include <gtest/gtest.h>

#include "adv_cases_fixture.h"
#include "adv_play_fixture.h"

// Names a case in failure messages.
void PrintTo(const AdvCase& c, std::ostream* os) { *os << c.name; }

namespace {

class AdvCaseTest : public ::testing::TestWithParam<AdvCase> {};

std::string Listing(const AdvPlay& play) {
  std::string text;
  for (std::size_t i = 0; i < play.lines.size() && i < 400; ++i) text += play.lines[i] + "\n";
  return text;
}

TEST_P(AdvCaseTest, PrintsWhatItWants) {
  const AdvCase& c = GetParam();
  const AdvPlay play = PlayAdv(c.name, c.scripts, c.options);
  ASSERT_EQ(play.error, "");
  EXPECT_EQ(play.status, c.status);
  std::size_t at = 0;
  for (const std::string& want : c.want) {
    while (at < play.lines.size() && play.lines[at] != want) ++at;
    ASSERT_LT(at, play.lines.size()) << "missing or out of order: " << want << "\n" << Listing(play);
    ++at;
  }
  for (const std::string& line : play.lines) {
    for (const std::string& unwanted : c.unwanted) EXPECT_FALSE(AdvLineHolds(line, unwanted)) << line;
    for (const char* never : {"FreeGImage -1", "StopGSound -1", "FreeGSound -1", "StartMovie -1", "StopMovie -1",
                              "DeleteMovie -1"}) {
      EXPECT_FALSE(AdvLineHolds(line, never)) << line;
    }
  }
  for (const auto& [text, count] : c.counts) {
    int n = 0;
    for (const std::string& line : play.lines) n += AdvLineHolds(line, text) ? 1 : 0;
    EXPECT_EQ(n, count) << "lines holding \"" << text << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, AdvCaseTest, ::testing::ValuesIn(AdvCases()),
                         [](const ::testing::TestParamInfo<AdvCase>& info) { return info.param.name; });

}  // namespace
