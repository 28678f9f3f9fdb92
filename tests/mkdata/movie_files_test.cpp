// The movies open as MPEG-1 program streams of the expected size and length
// with an MPEG-1 sound track, as ffprobe reads them, and play through the
// platform's movie player, sound and all.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>

#include "game_data_fixture.h"
#include "platform/clock.h"
#include "platform/library.h"
#include "platform/movie.h"
#include "platform/test_seams.h"
#include "tests/support/disk_audio.h"
#include "tests/support/scratch_dir.h"

namespace {

using Fields = std::map<std::string, std::string>;

// ffprobe's report on a file: the container's fields and each stream's,
// the streams by their type ("video", "audio"); empty when it cannot read it.
struct ProbeReport {
  Fields format;
  std::map<std::string, Fields> streams;
};

// Runs ffprobe and sorts its output lines into the report. A line with a codec_type is a stream; a
// line without one is taken as the container's.
ProbeReport Probe(const std::filesystem::path& file) {
  // The compact writer prints one section per line as key=value fields joined by '|', and p=0
  // leaves out the section's name. The quotes keep a path with spaces in one piece.
  const std::string command = "ffprobe -v error -show_entries format=format_name,duration:"
                              "stream=codec_type,codec_name,width,height,sample_rate -of compact=p=0 '" +
                              file.string() + "'";
  ProbeReport report;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return report;
  char line[512];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    Fields fields;
    // For "codec_name=mp2|codec_type=audio" the first field ends at 14 and the next starts at 15.
    // With no further '|', end becomes the text's size and start passes it, which ends the loop.
    for (std::size_t start = 0; start <= text.size();) {
      std::size_t end = text.find('|', start);
      if (end == std::string::npos) end = text.size();
      const std::string field = text.substr(start, end - start);
      const std::size_t equals = field.find('=');
      if (equals != std::string::npos) fields[field.substr(0, equals)] = field.substr(equals + 1);
      start = end + 1;
    }
    if (fields.count("codec_type") != 0) {
      // Keyed by type, so a second stream of the same type would replace the first.
      report.streams[fields["codec_type"]] = fields;
    } else {
      report.format = fields;
    }
  }
  // A failing exit status discards whatever was parsed, so a half-read file does not pass for a
  // good one.
  if (pclose(pipe) != 0) report = ProbeReport{};
  return report;
}

TEST(MovieFiles, OpenAsMpeg1ProgramStreamsWithASoundTrack) {
  for (const std::string& path : mkdata::MovieFiles()) {
    SCOPED_TRACE(path);
    ProbeReport r = Probe(mkdata_test::GameDir() / path);
    ASSERT_FALSE(r.format.empty()) << "ffprobe cannot read it";
    EXPECT_EQ(r.format["format_name"], "mpeg");
    ASSERT_EQ(r.streams.size(), 2u);
    // Looking up a missing type adds empty fields, so the codec check below fails instead of the
    // lookup.
    Fields& video = r.streams["video"];
    EXPECT_EQ(video["codec_name"], "mpeg1video");
    const bool small = video["width"] == "320" && video["height"] == "240";
    const bool large = video["width"] == "640" && video["height"] == "480";
    EXPECT_TRUE(small || large) << video["width"] << " x " << video["height"];
    Fields& audio = r.streams["audio"];
    EXPECT_EQ(audio["codec_name"], "mp2");  // MPEG-1 Layer II
    EXPECT_EQ(audio["sample_rate"], "44100");
    const double seconds = std::stod(r.format["duration"]);
    // This movie has its own, longer range; the others must last one to two seconds.
    if (path == "data/mov/OP_02.mpg") {
      EXPECT_GE(seconds, 2.5);
      EXPECT_LE(seconds, 10.0);
    } else {
      EXPECT_GE(seconds, 1.0);
      EXPECT_LE(seconds, 2.0);
    }
  }
}

// The sound track reaches the mixer: what the device plays while a movie
// runs is not silence, and it sounds for most of the movie.
TEST(MovieFiles, ASoundTrackIsHeardThroughTheMoviePlayer) {
  const test_support::ScratchDir dir;
  const std::string movie_file = (mkdata_test::GameDir() / "data/mov/tovak_01.mpg").string();
  const test_support::RecordedAudio out = test_support::RecordOnDisk(dir.Path("output.raw"), [&] {
    const int movie = platform::OpenMovie(movie_file.c_str());
    // An ASSERT inside the lambda leaves only the lambda; the checks on the recording still run
    // afterwards.
    ASSERT_NE(movie, -1);
    ASSERT_EQ(platform::StartMovie(movie), 0);
    // This test runs in real time, so a movie that never reports its end is given up after ten
    // seconds.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (platform::MoviePlaying(movie) == 1 && std::chrono::steady_clock::now() < limit) {
      platform::DrawMovieStretched(0, 0, 640, 480, movie);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Leaves time for sound already on its way to the device to be recorded before the movie is
    // deleted.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(platform::DeleteMovie(movie), 0);
  });
  ASSERT_GT(out.channels, 0);
  EXPECT_GT(test_support::Peak(out.samples), 4000);
  // Frames in which the first channel is loud, against the movie's 1.6 s.
  constexpr int kLoud = 1000;
  // Starting values for an empty range: with no loud frame, first stays at the size and last at 0,
  // so the ASSERT_LT below fails.
  std::size_t first = out.samples.size();
  std::size_t last = 0;
  // Samples are interleaved, so a step of one frame stays on the first channel.
  for (std::size_t i = 0; i < out.samples.size(); i += static_cast<std::size_t>(out.channels)) {
    if (std::abs(out.samples[i]) < kLoud) continue;
    first = std::min(first, i);
    last = i;
  }
  ASSERT_LT(first, last);
  // The span counts samples of all channels. In stereo at 44100 Hz, 141120 samples are 70560
  // frames, or 1.6 s.
  EXPECT_GT(static_cast<double>(last - first) / out.channels / out.rate, 1.2);
}

TEST(MovieFiles, PlayThroughThePlatformsMoviePlayer) {
  // Movie time follows the virtual clock here, which the WaitMs calls in the loop move on.
  platform::test::UseVirtualClock(0);
  ASSERT_EQ(platform::StartLibrary(), 0);
  for (const std::string& path : mkdata::MovieFiles()) {
    SCOPED_TRACE(path);
    const int movie = platform::OpenMovie((mkdata_test::GameDir() / path).string().c_str());
    ASSERT_NE(movie, -1);
    ASSERT_EQ(platform::StartMovie(movie), 0);
    EXPECT_EQ(platform::MoviePlaying(movie), 1);
    int waited = 0;
    // Waits of 10 ms up to 20000 allow at most 2000 passes, so a movie that does not end fails the
    // check below instead of hanging.
    while (platform::MoviePlaying(movie) == 1 && waited < 20000) {
      EXPECT_EQ(platform::DrawMovieStretched(0, 0, 640, 480, movie), 0);
      platform::WaitMs(10);
      waited += 10;
    }
    EXPECT_LT(waited, 20000) << "the movie never ended";
    EXPECT_EQ(platform::DeleteMovie(movie), 0);
  }
  platform::EndLibrary();
  // The clock choice is global; without this, later tests in the same program would run on virtual
  // time.
  platform::test::UseRealClock();
}

}  // namespace
