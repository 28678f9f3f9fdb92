// The movies open as MPEG-1 program streams of the expected size and length,
// as ffprobe reads them, and play through the platform's movie player.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "game_data_fixture.h"
#include "platform/clock.h"
#include "platform/library.h"
#include "platform/movie.h"
#include "platform/test_seams.h"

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

TEST(MovieFiles, PlayThroughThePlatformsMoviePlayer) {
  platform::test::UseVirtualClock(0);
  ASSERT_EQ(platform::StartLibrary(), 0);
  for (const std::string& path : mkdata::MovieFiles()) {
    SCOPED_TRACE(path);
    const int movie = platform::OpenMovie((mkdata_test::GameDir() / path).string().c_str());
    ASSERT_NE(movie, -1);
    ASSERT_EQ(platform::StartMovie(movie), 0);
    EXPECT_EQ(platform::MoviePlaying(movie), 1);
    int waited = 0;
    while (platform::MoviePlaying(movie) == 1 && waited < 20000) {
      EXPECT_EQ(platform::DrawMovieStretched(0, 0, 640, 480, movie), 0);
      platform::WaitMs(10);
      waited += 10;
    }
    EXPECT_LT(waited, 20000) << "the movie never ended";
    EXPECT_EQ(platform::DeleteMovie(movie), 0);
  }
  platform::EndLibrary();
  platform::test::UseRealClock();
}

}  // namespace
