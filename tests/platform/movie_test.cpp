/*
 * Plays small generated movies on a virtual clock and reads pixels of the back buffer to tell
 * which frame is showing. The two movie files are made once for the suite, while the library is
 * started and ended around each test, so a handle never passes from one test to the next. A test
 * opens a movie, starts it, moves the clock and draws, and the grey level of the centre gives the
 * frame number. Other tests cover files that must not open and handles that must be refused.
 */
#include "platform/movie.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/draw_state.h"
#include "platform/graph.h"
#include "platform/library.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/test_seams.h"
#include "tests/platform/media_files_fixture.h"
#include "tests/support/odd_files.h"

namespace platform {
namespace {

using platform::testing::MakeMovie;
using platform::testing::MakeWav;
using platform::testing::ReadBytes;
using platform::testing::ScratchDir;
using platform::testing::WriteBytes;

struct Rgb {
  int r, g, b;
};

Rgb PixelAt(int x, int y) {
  // The pixel is RGB565, and each channel is scaled back to 0..255 with the fraction dropped. Red
  // 0x33 (51) is stored as 6 of 31 and comes back as 6 * 255 / 31 = 49, so a small loss is normal
  // even without MPEG.
  const std::uint16_t p = test::BackBufferPixel(x, y);
  return {(p >> 11) * 255 / 31, ((p >> 5) & 63) * 255 / 63, (p & 31) * 255 / 31};
}

// MPEG is lossy and the back buffer holds 5 or 6 bits a channel.
constexpr int kTolerance = 10;

void ExpectNear(Rgb got, Rgb want) {
  EXPECT_NEAR(got.r, want.r, kTolerance);
  EXPECT_NEAR(got.g, want.g, kTolerance);
  EXPECT_NEAR(got.b, want.b, kTolerance);
}

// The grey level of the screen's centre after drawing the movie full screen.
int CentreGrey(int movie) {
  // Clearing first keeps an earlier frame from being read as the result of a draw that set
  // nothing.
  ClearDrawScreen();
  EXPECT_EQ(DrawMovieStretched(0, 0, 640, 480, movie), 0);
  // Any channel would do for grey, but green has six bits and so loses the least.
  return PixelAt(320, 240).g;
}

// Ten frames at 25 a second (40 ms each), frame n grey 25 n.
class MovieTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new ScratchDir;
    // The filter's N is the frame number. 0.4 s at 25 frames a second gives frames 0 to 9, so the
    // brightest is 225 and no level passes 255. Neighbouring levels are 25 apart, more than twice
    // the tolerance, so one reading cannot pass for two frames.
    steps_ = MakeMovie(*dir_, "steps.mpg",
                       "color=c=black:s=160x120:r=25:d=0.4,format=gbrp,geq=r='N*25':g='N*25':b='N*25'", false);
    // One colour throughout, so the brightness test does not depend on which frame is showing.
    flat_ = MakeMovie(*dir_, "flat.mpg", "color=c=0x3366CC:s=160x120:r=25:d=0.2", true);
  }
  static void TearDownTestSuite() { delete dir_; }

  void SetUp() override {
    // The clock is switched before the library starts and switched back after it ends, so the
    // library never sees time jump between the real and the virtual clock. Starting at 7000 also
    // catches code that takes the clock's value itself for the movie's position.
    test::UseVirtualClock(7000);
    ASSERT_EQ(StartLibrary(), 0);
  }
  void TearDown() override {
    EndLibrary();
    test::UseRealClock();
  }

  static ScratchDir* dir_;
  static std::string steps_;
  static std::string flat_;
};

ScratchDir* MovieTest::dir_ = nullptr;
std::string MovieTest::steps_;
std::string MovieTest::flat_;

TEST_F(MovieTest, FramesFollowTheClock) {
  const int movie = OpenMovie(steps_.c_str());
  ASSERT_GT(movie, 0);
  // Opened, it shows its first frame without playing.
  EXPECT_EQ(MoviePlaying(movie), 0);
  EXPECT_NEAR(CentreGrey(movie), 0, kTolerance);
  ASSERT_EQ(StartMovie(movie), 0);
  struct Step {
    std::uint32_t ms;  // since the start
    int frame;
  };
  // The frame is ms / 40 rounded down. The pairs 39 and 40, and 359 and 360, stand on both sides
  // of a change, and 399 is the last millisecond that still counts as playing.
  const Step steps[] = {{0, 0}, {39, 0}, {40, 1}, {100, 2}, {210, 5}, {359, 8}, {360, 9}, {399, 9}};
  const std::uint32_t start = NowMs();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.ms);
    // Steps are counted from the start, so only the remainder is added: going from 40 to 100
    // advances the clock by 60.
    test::AdvanceVirtualClock(start + step.ms - NowMs());
    EXPECT_EQ(MoviePlaying(movie), 1);
    EXPECT_NEAR(CentreGrey(movie), 25 * step.frame, kTolerance);
  }
  // The last frame has had its 40 ms: the movie is over and stays on it.
  test::AdvanceVirtualClock(start + 400 - NowMs());
  EXPECT_EQ(MoviePlaying(movie), 0);
  EXPECT_NEAR(CentreGrey(movie), 225, kTolerance);
  EXPECT_EQ(DeleteMovie(movie), 0);
}

TEST_F(MovieTest, AFrameLoopSeesEveryFrameOnce) {
  // The movie player's loop: ask, draw, wait 10 ms.
  const int movie = OpenMovie(steps_.c_str());
  ASSERT_GT(movie, 0);
  ASSERT_EQ(StartMovie(movie), 0);
  const std::uint32_t start = NowMs();
  std::vector<int> frames;
  // The limit of 5000 ms ends the loop if the movie never reports its end.
  while (MoviePlaying(movie) == 1 && NowMs() - start < 5000) {
    // Adding 12 rounds to the nearest multiple of 25: a reading of 121 gives 133 / 25 = 5.
    // Readings up to 12 off still find their frame, which covers the tolerance of 10.
    const int frame = (CentreGrey(movie) + 12) / 25;
    // At 10 ms a turn each frame is drawn about four times, so only changes are recorded. A
    // skipped frame or a step backwards would still show in the list.
    if (frames.empty() || frames.back() != frame) frames.push_back(frame);
    WaitMs(10);
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // Forty waits of 10 ms make exactly 400, which holds because drawing takes no virtual time.
  EXPECT_EQ(NowMs() - start, 400u);
}

TEST_F(MovieTest, DrawsIntoItsRectangleWithTheBrightness) {
  const int movie = OpenMovie(flat_.c_str());
  ASSERT_GT(movie, 0);
  ASSERT_EQ(StartMovie(movie), 0);
  struct Shade {
    int brightness;
    Rgb centre;
  };
  // A brightness of 128 halves each channel, so 0xCC (204) is expected near 102.
  const Shade shades[] = {{255, {0x33, 0x66, 0xCC}}, {128, {0x33 / 2, 0x66 / 2, 0xCC / 2}}, {0, {0, 0, 0}}};
  for (const Shade& shade : shades) {
    SCOPED_TRACE(shade.brightness);
    SetDrawBrightness(shade.brightness, shade.brightness, shade.brightness);
    ClearDrawScreen();
    ASSERT_EQ(DrawMovieStretched(100, 50, 300, 200, movie), 0);
    // (200, 125) is the middle of the rectangle from (100, 50) to (300, 200).
    ExpectNear(PixelAt(200, 125), shade.centre);
    // Nothing beyond the rectangle: right and bottom edges are excluded.
    EXPECT_EQ(test::BackBufferPixel(99, 125), 0);
    EXPECT_EQ(test::BackBufferPixel(300, 125), 0);
    EXPECT_EQ(test::BackBufferPixel(200, 49), 0);
    EXPECT_EQ(test::BackBufferPixel(200, 200), 0);
  }
  SetDrawBrightness(255, 255, 255);
}

TEST_F(MovieTest, StopHoldsTheFrameAndStartRewinds) {
  const int movie = OpenMovie(steps_.c_str());
  ASSERT_GT(movie, 0);
  ASSERT_EQ(StartMovie(movie), 0);
  test::AdvanceVirtualClock(210);
  EXPECT_NEAR(CentreGrey(movie), 125, kTolerance);
  ASSERT_EQ(StopMovie(movie), 0);
  EXPECT_EQ(MoviePlaying(movie), 0);
  // Had the movie gone on, 310 ms would show frame 7 with grey 175. The unchanged 125 proves that
  // it was held.
  test::AdvanceVirtualClock(100);
  EXPECT_NEAR(CentreGrey(movie), 125, kTolerance);
  ASSERT_EQ(StartMovie(movie), 0);
  EXPECT_EQ(MoviePlaying(movie), 1);
  // Frame 0 again, not frame 5: a start after a stop does not resume.
  EXPECT_NEAR(CentreGrey(movie), 0, kTolerance);
  test::AdvanceVirtualClock(40);
  EXPECT_NEAR(CentreGrey(movie), 25, kTolerance);
  // Started again while it plays, it begins once more.
  ASSERT_EQ(StartMovie(movie), 0);
  EXPECT_NEAR(CentreGrey(movie), 0, kTolerance);
  // Played to its end, it starts again too.
  test::AdvanceVirtualClock(400);
  EXPECT_EQ(MoviePlaying(movie), 0);
  ASSERT_EQ(StartMovie(movie), 0);
  EXPECT_EQ(MoviePlaying(movie), 1);
  EXPECT_NEAR(CentreGrey(movie), 0, kTolerance);
}

TEST_F(MovieTest, FilesWithoutAPictureDoNotOpen) {
  const std::vector<std::uint8_t> mpeg = ReadBytes(steps_);
  // The first 64 bytes of a real movie: the beginning is genuine, but no whole picture follows.
  WriteBytes(dir_->Path("cut.mpg"), std::vector<std::uint8_t>(mpeg.begin(), mpeg.begin() + 64));
  WriteBytes(dir_->Path("text.mpg"), {'n', 'o', 't', ' ', 'a', ' ', 'm', 'o', 'v', 'i', 'e', '\n'});
  WriteBytes(dir_->Path("empty.mpg"), {});
  // A valid sound file under a movie's name, so the refusal has to come from the content and not
  // from the extension.
  WriteBytes(dir_->Path("sound.mpg"), MakeWav(*dir_, {"pcm_s16le", 1, 22050, 100}));
  const std::string paths[] = {dir_->Path("missing.mpg"), dir_->Path("cut.mpg"), dir_->Path("text.mpg"),
                               dir_->Path("empty.mpg"), dir_->Path("sound.mpg"), dir_->Path("")};
  for (const std::string& path : paths) EXPECT_EQ(OpenMovie(path.c_str()), -1) << path;
  EXPECT_EQ(OpenMovie(nullptr), -1);
}

// Only a regular file of at most 64 MiB is read: anything else under the
// name fails at once, as a missing file does, with a log line; a link to a
// movie file is that file.
TEST_F(MovieTest, NamesThatAreNoRegularFileOrTooLargeDoNotOpen) {
  ScratchDir dir;
  for (const OddFileCase& odd : kOddFiles) {
    SCOPED_TRACE(odd.name);
    const std::string path = dir.Path(std::string("odd") + std::to_string(static_cast<int>(odd.kind)) + ".mpg");
    ASSERT_TRUE(PlantOddFile(path, odd.kind));
    test::StartLogCapture();
    {
      // The inner block limits the guard to the open call, so the log checks below are not under
      // its watch.
      HangGuard guard(std::string("OpenMovie of ") + odd.name);
      EXPECT_EQ(OpenMovie(path.c_str()), -1);
    }
    std::vector<std::string> expected;
    // A dangling link leads to no file whose type could be named, so it logs only the second line,
    // like a missing file.
    if (odd.kind != OddFile::kDanglingLink) expected.push_back("'" + path + "' is not a regular file");
    expected.push_back("movie: can't open '" + path + "'");
    EXPECT_EQ(test::TakeCapturedLog(), expected);
    test::StopLogCapture();
  }

  // A sparse file: the movie, then zero bytes up to one past the limit.
  const std::string large = dir.Path("large.mpg");
  WriteBytes(large, ReadBytes(steps_));
  // 64 << 20 is 67108864, so this is the smallest size over the limit. The file begins with a
  // movie that opens elsewhere, which leaves the size as the only reason to refuse it.
  std::filesystem::resize_file(large, (64u << 20) + 1);
  test::StartLogCapture();
  EXPECT_EQ(OpenMovie(large.c_str()), -1);
  EXPECT_EQ(test::TakeCapturedLog(), (std::vector<std::string>{"'" + large + "' is larger than 67108864 bytes",
                                                                "movie: can't open '" + large + "'"}));
  test::StopLogCapture();

  const std::string link = dir.Path("link.mpg");
  ASSERT_EQ(symlink(steps_.c_str(), link.c_str()), 0);
  const int movie = OpenMovie(link.c_str());
  EXPECT_GT(movie, 0);
  DeleteMovie(movie);
}

TEST_F(MovieTest, HandlesOfClosedMoviesAreRefused) {
  const int deleted = OpenMovie(steps_.c_str());
  ASSERT_GT(deleted, 0);
  ASSERT_EQ(DeleteMovie(deleted), 0);
  const int ended = OpenMovie(steps_.c_str());
  const int other = OpenMovie(flat_.c_str());
  ASSERT_GT(ended, 0);
  ASSERT_GT(other, 0);
  ASSERT_EQ(StartMovie(ended), 0);
  // This closes movies as well as graphs, even one that is playing, so both ended and other are
  // dead from here on.
  DeleteAllGraphs();
  // Opened after the others were closed, so the old handles must stay refused even if this movie
  // takes over one of their places.
  const int reopened = OpenMovie(steps_.c_str());
  ASSERT_GT(reopened, 0);
  ScratchDir dir;
  const std::vector<std::uint8_t> image = MakeWav(dir, {"pcm_u8", 1, 8000, 100});
  // A live handle of another kind: the movie functions must refuse it rather than treat it as one
  // of their own.
  const int sound = CreateSoundFromWav(image.data(), image.size());
  ASSERT_GT(sound, 0);
  for (int handle : {deleted, ended, other, sound, -1, 0, reopened + 1}) {
    SCOPED_TRACE(handle);
    EXPECT_EQ(StartMovie(handle), -1);
    EXPECT_EQ(StopMovie(handle), -1);
    EXPECT_EQ(MoviePlaying(handle), -1);
    EXPECT_EQ(DrawMovieStretched(0, 0, 640, 480, handle), -1);
    EXPECT_EQ(DeleteMovie(handle), -1);
  }
  EXPECT_EQ(MoviePlaying(reopened), 0);
  // The end of the library closes every movie.
  EndLibrary();
  // The library is started again both to ask about the old handle and because TearDown ends it
  // once more.
  ASSERT_EQ(StartLibrary(), 0);
  EXPECT_EQ(MoviePlaying(reopened), -1);
}

}  // namespace
}  // namespace platform
