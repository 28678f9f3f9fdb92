// The movies open as MPEG-1 program streams of the expected size and length,
// as ffprobe reads them.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "game_data_fixture.h"

namespace {

// ffprobe's key=value report on a file's container and streams.
std::map<std::string, std::string> Probe(const std::filesystem::path& file) {
  const std::string command = "ffprobe -v error -show_entries format=format_name,duration:"
                              "stream=codec_type,codec_name,width,height -of default=noprint_wrappers=1 '" +
                              file.string() + "'";
  std::map<std::string, std::string> report;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return report;
  char line[256];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    const std::size_t equals = text.find('=');
    if (equals != std::string::npos) report[text.substr(0, equals)] = text.substr(equals + 1);
  }
  if (pclose(pipe) != 0) report.clear();
  return report;
}

TEST(MovieFiles, OpenAsMpeg1ProgramStreams) {
  for (const std::string& path : mkdata::MovieFiles()) {
    SCOPED_TRACE(path);
    std::map<std::string, std::string> r = Probe(mkdata_test::GameDir() / path);
    ASSERT_FALSE(r.empty()) << "ffprobe cannot read it";
    EXPECT_EQ(r["format_name"], "mpeg");
    EXPECT_EQ(r["codec_type"], "video");
    EXPECT_EQ(r["codec_name"], "mpeg1video");
    const bool small = r["width"] == "320" && r["height"] == "240";
    const bool large = r["width"] == "640" && r["height"] == "480";
    EXPECT_TRUE(small || large) << r["width"] << " x " << r["height"];
    const double seconds = std::stod(r["duration"]);
    if (path == "data/mov/OP_02.mpg") {
      EXPECT_GE(seconds, 2.5);
      EXPECT_LE(seconds, 10.0);
    } else {
      EXPECT_GE(seconds, 1.0);
      EXPECT_LE(seconds, 2.0);
    }
  }
}

}  // namespace
