/*
 * Draws each movie frame by frame and has a child ffmpeg process encode it. MakeMovies pairs the
 * names from MovieFiles with a painter and a frame count; Encode writes the sound track to a
 * temporary file, starts ffmpeg, and feeds it raw frames through a pipe. Painters get only the
 * frame number and a fresh canvas, so motion is computed from that number and nothing carries over
 * between frames. The order in Encode matters: closing the pipe tells ffmpeg that the video is
 * over, and only then can its exit status be awaited.
 */
#include "tools/mkdata/movies.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tools/mkdata/art_kit.h"
#include "tools/mkdata/art_story_movie.h"
#include "tools/mkdata/cast.h"
#include "tools/mkdata/file_output.h"
#include "tools/mkdata/member_list.h"
#include "tools/mkdata/synth.h"
#include "tools/mkdata/wav_writer.h"

extern char** environ;

namespace mkdata {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kFramesPerSecond = 25;

using FramePainter = std::function<void(Canvas&, Fonts&, int frame)>;

// While it lives, a write to a pipe whose reader has gone fails with EPIPE
// instead of ending the process, so a failing ffmpeg is reported.
class IgnoreBrokenPipes {
 public:
  IgnoreBrokenPipes() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    // The signal action belongs to the whole process, so the previous one is kept in saved_ and
    // put back by the destructor.
    sigaction(SIGPIPE, &ignore, &saved_);
  }
  ~IgnoreBrokenPipes() { sigaction(SIGPIPE, &saved_, nullptr); }
  // A copy would restore the saved action a second time, perhaps while another guard is still
  // meant to be in force.
  IgnoreBrokenPipes(const IgnoreBrokenPipes&) = delete;
  IgnoreBrokenPipes& operator=(const IgnoreBrokenPipes&) = delete;

 private:
  struct sigaction saved_ {};
};

// The sound track of a movie of the given length: a rising figure of four
// notes (C, E, G and the C above), each ringing into the next, over and over.
Bytes SoundTrack(double seconds) {
  constexpr double kNotes[] = {523.25, 659.26, 783.99, 1046.50};
  constexpr double kStep = 0.2;
  Mix mix(seconds);
  for (int k = 0; k * kStep < seconds; ++k) {
    const double start = k * kStep;
    const double f = kNotes[k % 4];
    // A tone lasts two steps, 0.4 seconds, while the next starts after 0.2, so neighbours overlap.
    // Near the end the length is cut to the time left: in a 4-second track the tone at 3.8 gets
    // 0.2 seconds.
    mix.Tone(start, std::min(2 * kStep, seconds - start), f, f, Wave::kTriangle, 0.5, {0.005, 0.15, 0.02});
  }
  return EncodeWav(mix.Pcm(0.5));
}

// A file that is removed when the object goes.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::filesystem::path path) : path_(std::move(path)) {}
  ~TemporaryFile() {
    // The error_code overload reports failure without throwing, which matters because this also
    // runs while an exception from Encode is unwinding.
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Draws the frames and pipes them as raw RGB to ffmpeg, which encodes them
// with the sound track as MPEG-1 video and MPEG-1 Layer II audio.
void Encode(const std::filesystem::path& file, int frames, Fonts& fonts, const FramePainter& paint) {
  std::filesystem::create_directories(file.parent_path());
  // Stands beside the movie, as in "OP_02.mpg.sound.wav", and must live until ffmpeg has exited,
  // since ffmpeg opens it by name. Being a local object, it is removed on the error paths too.
  const TemporaryFile sound(file.string() + ".sound.wav");
  WriteFile(sound.path(), SoundTrack(static_cast<double>(frames) / kFramesPerSecond));
  const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
  const std::string rate = std::to_string(kFramesPerSecond);
  const std::string out = file.string();
  std::vector<std::string> args = {"ffmpeg", "-v", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgb24",
                                   "-video_size", size, "-framerate", rate, "-i", "pipe:0",
                                   "-i", sound.path().string(),
                                   "-c:v", "mpeg1video", "-q:v", "3",
                                   "-c:a", "mp2", "-ar", "44100", "-b:a", "128k",
                                   "-threads", "1", "-bitexact", "-flags:a", "+bitexact",
                                   "-fflags", "+bitexact", "-f", "mpeg", out};
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not change or go away before the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) throw std::runtime_error("cannot make a pipe for ffmpeg");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child the read end becomes standard input, which ffmpeg opens as pipe:0. The child must
  // also drop its copy of the write end, or it would hold its own input open and never see the end
  // of the video.
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], 0);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[1]);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "ffmpeg", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's read end closed, ffmpeg holds the only readers, so its early exit makes
  // write fail instead of block.
  close(pipe_fds[0]);
  if (spawned != 0) {
    close(pipe_fds[1]);
    throw std::runtime_error("cannot start ffmpeg (is Debian's ffmpeg installed?)");
  }

  // Made after the spawn because an ignored signal stays ignored across exec; ffmpeg therefore
  // starts with the caller's SIGPIPE action.
  const IgnoreBrokenPipes guard;
  bool written = true;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
  for (int f = 0; f < frames && written; ++f) {
    IndexedImage image(kWidth, kHeight, {248, 252, 248});
    Canvas canvas(image);
    paint(canvas, fonts, f);
    std::size_t i = 0;
    // The canvas stores palette indices, while ffmpeg was told rgb24, so each pixel is expanded to
    // three bytes, row by row.
    for (std::uint8_t index : image.pixels()) {
      const Rgb& c = image.palette()[index];
      rgb[i++] = c.r;
      rgb[i++] = c.g;
      rgb[i++] = c.b;
    }
    // One write may take only part of a frame's 320 * 240 * 3 = 230400 bytes, so the loop goes on
    // from where the last one stopped. A signal before any byte was taken just means trying again.
    for (std::size_t done = 0; done < rgb.size();) {
      const ssize_t n = write(pipe_fds[1], rgb.data() + done, rgb.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        written = false;
        break;
      }
      done += static_cast<std::size_t>(n);
    }
  }
  // Must come before waitpid: ffmpeg reads until the pipe ends, so waiting with it open would hang
  // both processes.
  close(pipe_fds[1]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A broken pipe, death by a signal and a nonzero exit code all count as failure; the exit code
  // means something only after a normal exit.
  if (!written || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("ffmpeg failed to make " + out);
  }
}

// The opening: four tanks roll in under the title.
void PaintOpening(Canvas& c, Fonts& fonts, int frame) {
  c.Fill(c.Index({72, 120, 200}));
  c.FillRect(0, 120, kWidth, 40, c.Index({120, 168, 224}));
  c.FillRect(0, 180, kWidth, 60, c.Index({88, 152, 72}));
  for (int k = 0; k < kCharacters; ++k) {
    // The tanks keep 72 pixels apart and move left 4 pixels a frame. The first starts at x = 320,
    // just outside the picture, and all stop together at frame 75, when 320 - 300 reaches 20.
    const int x = std::max(20 + 72 * k, kWidth - frame * 4 + 72 * k);
    const std::uint8_t body = c.Index(TankColour(k, false));
    c.FillEllipse(x + 30, 160, 12, 9, body);
    c.FillPolygon({{double(x + 4), 178}, {double(x + 8), 166}, {double(x + 52), 166}, {double(x + 56), 178}}, body);
    c.FillRoundRect(x + 2, 176, 56, 10, 4, c.Index({88, 88, 104}));
  }
  const std::uint8_t ink = c.Index({248, 220, 96});
  const std::uint8_t outline = c.Index({40, 40, 64});
  if (frame >= 20) {
    // The title appears at frame 20 with size 20 and grows by 2 a frame up to 72 at frame 46. Its
    // vertical centre stays at y = 60 while it grows.
    const int size = std::min(72, 20 + (frame - 20) * 2);
    const Mask title = fonts.Text("KAME", size);
    c.StampOutlined(title, (kWidth - title.width) / 2, 40 - title.height / 2 + 20, ink, outline);
  }
  const Mask caption = fonts.Text("オープニング", 18);
  c.StampOutlined(caption, (kWidth - caption.width) / 2, 210, c.Index({248, 252, 248}), outline);
}

// A character's special shot: rays turn around the tank, the name flashes.
void PaintSpecialShot(Canvas& c, Fonts& fonts, int frame, int type, std::string_view name) {
  const Rgb colour = TankColour(type, true);
  c.Fill(c.Index(Scale(colour, 60)));
  const Point centre{kWidth / 2.0, kHeight / 2.0};
  const std::uint8_t ray = c.Index(colour);
  for (int k = 0; k < 12; ++k) {
    // Twelve rays 30 degrees apart fill the circle and turn 6 degrees a frame, so the pattern
    // repeats every 5 frames. At 300 pixels they reach past the corners, which lie 200 from the
    // centre.
    const double a = frame * 6.0 + k * 30;
    c.FillPolygon({centre, Turn({centre.x + 300, centre.y - 20}, centre, a), Turn({centre.x + 300, centre.y + 20}, centre, a)},
                  ray);
  }
  // The tank grows from 1/15 of its size at frame 0 to full size at frame 14. Every measure is a
  // fraction of w, so its shape is kept.
  const double grow = std::min(1.0, (frame + 1) / 15.0);
  const std::uint8_t body = c.Index(TankColour(type, false));
  const double w = 120 * grow;
  c.FillEllipse(centre.x + w * 0.05, centre.y - w * 0.15, w * 0.22, w * 0.16, body);
  c.FillPolygon({{centre.x - w / 2, centre.y + w * 0.2}, {centre.x - w * 0.42, centre.y}, {centre.x + w * 0.42, centre.y},
                 {centre.x + w / 2, centre.y + w * 0.2}},
                body);
  // The colour changes every 3 frames: white for frames 0 to 2, yellow for 3 to 5.
  const std::uint8_t ink = frame % 6 < 3 ? c.Index({248, 252, 248}) : c.Index({248, 220, 96});
  const std::uint8_t outline = c.Index({40, 40, 64});
  const Mask title = fonts.Text(std::string(name) + "　必殺技！", 26);
  c.StampOutlined(title, (kWidth - title.width) / 2, 24, ink, outline);
}

}  // namespace

void MakeMovies(const std::filesystem::path& dir, Fonts& fonts) {
  // Names are taken by position: the opening first, then one per character in type order, then the
  // story movie. A change of order in MovieFiles would put films under the wrong names.
  const std::vector<std::string>& files = MovieFiles();
  Encode(dir / files[0], 4 * kFramesPerSecond, fonts, PaintOpening);
  static const char* const kNames[kCharacters] = {"ブルー", "タイガー", "デュアル", "ブラック"};
  for (int type = 0; type < kCharacters; ++type) {
    Encode(dir / files[static_cast<std::size_t>(type) + 1], 40, fonts, [type](Canvas& c, Fonts& f, int frame) {
      PaintSpecialShot(c, f, frame, type, kNames[type]);
    });
  }
  Encode(dir / files[kCharacters + 1], kStoryMovieFrames, fonts, PaintStoryMovie);
}

}  // namespace mkdata
