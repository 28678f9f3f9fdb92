/*
 * Plays short generated sounds, a MIDI song and a movie's sound track and checks what comes out.
 * Three tests run inside RecordOnDisk, which hands back the recorded samples, and Measure reduces
 * these to loudness, length and pitch. The others start and end the library themselves and look at
 * playing states, with the silent driver, a held output or looping music. Time passes for real, so
 * lengths are compared with some slack.
 */
#include "platform/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/library.h"
#include "platform/movie.h"
#include "platform/sound.h"
#include "platform/test_seams.h"
#include "tests/platform/media_files_fixture.h"
#include "tests/support/disk_audio.h"

namespace platform {
namespace {

using platform::testing::MakeMidi;
using platform::testing::MakeWav;
using platform::testing::MakeMovie;
using platform::testing::ScratchDir;

void WaitRealMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Polls every 5 ms and gives up after 10 seconds without failing the test, so a caller that needs
// the end of playback has to check for it afterwards.
template <typename Predicate>
void WaitWhile(Predicate busy) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (busy() && std::chrono::steady_clock::now() < limit) WaitRealMs(5);
}

using Output = test_support::RecordedAudio;

// The loud part of the output's first channel.
struct Tone {
  int peak = 0;
  // Spans the first to the last loud sample, with any quiet stretch between them.
  double seconds = 0;
  double frequency = 0;  // from the rising zero crossings
};

// Reads the first of the interleaved channels. With no loud sample or no rate, only the peak is
// filled in and seconds and frequency stay 0.
Tone Measure(const Output& out) {
  constexpr int kLoud = 300;
  Tone tone;
  std::size_t first = 0;
  std::size_t last = 0;
  bool found = false;
  const std::size_t frames = out.channels > 0 ? out.samples.size() / static_cast<std::size_t>(out.channels) : 0;
  for (std::size_t i = 0; i < frames; ++i) {
    const int s = out.samples[i * static_cast<std::size_t>(out.channels)];
    tone.peak = std::max(tone.peak, std::abs(s));
    if (std::abs(s) > kLoud) {
      if (!found) first = i;
      last = i;
      found = true;
    }
  }
  if (!found || out.rate == 0) return tone;
  tone.seconds = static_cast<double>(last - first) / out.rate;
  int rising = 0;
  // A sine rises through zero once a period, so 440 Hz over 0.5 s gives about 220 crossings, and
  // 220 / 0.5 is 440. Starting one past first keeps both samples of a pair inside the loud part.
  for (std::size_t i = first + 1; i <= last; ++i) {
    const int before = out.samples[(i - 1) * static_cast<std::size_t>(out.channels)];
    const int now = out.samples[i * static_cast<std::size_t>(out.channels)];
    if (before < 0 && now >= 0) ++rising;
  }
  if (tone.seconds > 0) tone.frequency = rising / tone.seconds;
  return tone;
}

template <typename Play>
Output RecordOnDisk(const ScratchDir& dir, Play play) {
  return test_support::RecordOnDisk(dir.Path("output.raw"), play);
}

TEST(AudioDevice, PlaysASoundAudibly) {
  ScratchDir dir;
  // ffmpeg's sine has an amplitude of 1/8 of full scale (4096).
  const std::vector<std::uint8_t> image = MakeWav(dir, {"pcm_s16le", 1, 22050, 500, 440});
  const Output out = RecordOnDisk(dir, [&] {
    const int sound = CreateSoundFromWav(image.data(), image.size());
    // An ASSERT in the lambda leaves only the lambda; the checks on the recording below still run.
    ASSERT_GT(sound, 0);
    ASSERT_EQ(PlaySound(sound, SoundPlayback::kOnce), 0);
    WaitWhile([&] { return SoundPlaying(sound) == 1; });
    WaitRealMs(100);
  });
  const Tone tone = Measure(out);
  EXPECT_NEAR(tone.peak, 4096, 400);
  EXPECT_NEAR(tone.seconds, 0.5, 0.05);
  EXPECT_NEAR(tone.frequency, 440, 10);
}

TEST(AudioDevice, PlaysAMidiSongAudibly) {
  ScratchDir dir;
  const std::string song = MakeMidi(dir);
  const Output out = RecordOnDisk(dir, [&] {
    Mix_Music* music = Mix_LoadMUS(song.c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    ASSERT_EQ(Mix_PlayMusic(music, 0), 0);
    WaitRealMs(800);
    // The song has to last longer than the 800 ms wait for this to hold.
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    Mix_FreeMusic(music);
  });
  const Tone tone = Measure(out);
  EXPECT_GT(tone.peak, 1000);
  EXPECT_GT(tone.seconds, 0.3);
}

TEST(AudioDevice, PlaysAMoviesSoundTrack) {
  ScratchDir dir;
  const std::string movie_file = MakeMovie(dir, "tone.mpg", "color=c=gray:s=160x120:r=25:d=1", true);
  const Output out = RecordOnDisk(dir, [&] {
    const int movie = OpenMovie(movie_file.c_str());
    ASSERT_GT(movie, 0);
    ASSERT_EQ(StartMovie(movie), 0);
    WaitWhile([&] { return MoviePlaying(movie) == 1; });
    WaitRealMs(100);
    EXPECT_EQ(DeleteMovie(movie), 0);
  });
  const Tone tone = Measure(out);
  // ffmpeg spreads the mono sine over the two channels at -3 dB: 4096 / sqrt(2).
  EXPECT_NEAR(tone.peak, 2896, 300);
  EXPECT_NEAR(tone.seconds, 1.0, 0.1);
  EXPECT_NEAR(tone.frequency, 440, 10);
}

TEST(AudioDevice, FallsBackToTheSilentDriver) {
  ScratchDir dir;
  const std::vector<std::uint8_t> image = MakeWav(dir, {"pcm_u8", 1, 11025, 300});
  // The directory does not exist, so the disk driver cannot open its file. This has to stand
  // before StartLibrary, which picks the driver.
  const test_support::DiskAudioDriver unusable("/nonexistent-directory/output.raw");
  test::StartLogCapture();
  ASSERT_EQ(StartLibrary(), 0);
  EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
  bool reported = false;
  for (const std::string& line : test::TakeCapturedLog()) reported |= line.find("silent driver") != std::string::npos;
  test::StopLogCapture();
  EXPECT_TRUE(reported);
  // Sounds still play for their length.
  const int sound = CreateSoundFromWav(image.data(), image.size());
  ASSERT_GT(sound, 0);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(PlaySound(sound, SoundPlayback::kOnce), 0);
  EXPECT_EQ(SoundPlaying(sound), 1);
  WaitWhile([&] { return SoundPlaying(sound) == 1; });
  // The sound lasts 300 ms, so the bound leaves 50 ms of slack; one that never ended would fail
  // the next check after the 10 second limit.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
  EXPECT_EQ(SoundPlaying(sound), 0);
  EndLibrary();
}

// A held output takes no samples: in a library started while held, a short
// sound still plays long after its length, stops when told, and plays to
// its end once the hold is let go.
TEST(AudioDevice, AHeldOutputKeepsSoundsPlayingUntilStopped) {
  ScratchDir dir;
  const std::vector<std::uint8_t> image = MakeWav(dir, {"pcm_u8", 1, 11025, 50});
  test::HoldSoundOutput(true);
  ASSERT_EQ(StartLibrary(), 0);
  const int sound = CreateSoundFromWav(image.data(), image.size());
  ASSERT_GT(sound, 0);
  ASSERT_EQ(PlaySound(sound, SoundPlayback::kOnce), 0);
  // Six times the sound's 50 ms: unheld, it would have ended by now.
  WaitRealMs(300);
  EXPECT_EQ(SoundPlaying(sound), 1);
  StopSound(sound);
  EXPECT_EQ(SoundPlaying(sound), 0);
  ASSERT_EQ(PlaySound(sound, SoundPlayback::kOnce), 0);
  test::HoldSoundOutput(false);
  WaitWhile([&] { return SoundPlaying(sound) == 1; });
  EXPECT_EQ(SoundPlaying(sound), 0);
  EndLibrary();
}

TEST(AudioDevice, MusicLoadsPlaysAndStops) {
  ScratchDir dir;
  const std::string song = MakeMidi(dir);
  ASSERT_EQ(StartLibrary(), 0);
  Mix_Music* music = Mix_LoadMUS(song.c_str());
  ASSERT_NE(music, nullptr) << Mix_GetError();
  // Looping without end (-1) rules out that the song finishes by itself, so the later 0 shows that
  // StopMusicPlayback ended it.
  ASSERT_EQ(Mix_PlayMusic(music, -1), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  StopMusicPlayback();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  Mix_FreeMusic(music);
  EndLibrary();
  // Without the device there is nothing to stop.
  StopMusicPlayback();
}

}  // namespace
}  // namespace platform
