#include "platform/sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/library.h"
#include "tests/platform/media_files_fixture.h"

namespace platform {
namespace {

using platform::testing::MakeWav;
using platform::testing::ScratchDir;
using platform::testing::WavParams;
using Clock = std::chrono::steady_clock;

// Sounds play on the dummy audio driver, which consumes samples in real
// time: the tests measure real time, with room for a busy machine only on
// the side that cannot hide a fault.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(StartLibrary(), 0); }
  void TearDown() override { EndLibrary(); }

  int Create(const WavParams& params) {
    const std::vector<std::uint8_t> image = MakeWav(dir_, params);
    return CreateSoundFromWav(image.data(), image.size());
  }

  // Milliseconds from start until the sound stops playing (gives up after 10 s).
  static long MsUntilSilent(int sound, Clock::time_point start) {
    const Clock::time_point limit = start + std::chrono::seconds(10);
    while (SoundPlaying(sound) == 1 && Clock::now() < limit) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
  }

  ScratchDir dir_;
};

TEST_F(SoundTest, EveryFormatPlaysOnceForItsLength) {
  const WavParams formats[] = {
      {"pcm_u8", 1, 8000, 300},     {"pcm_u8", 2, 11025, 300},  {"pcm_s16le", 1, 22050, 300},
      {"pcm_s16le", 2, 44100, 300}, {"pcm_s16le", 1, 48000, 300}, {"pcm_s16le", 2, 96000, 300},
  };
  for (const WavParams& params : formats) {
    SCOPED_TRACE(std::string(params.codec) + " " + std::to_string(params.channels) + " ch " + std::to_string(params.rate));
    const int sound = Create(params);
    ASSERT_GT(sound, 0);
    EXPECT_EQ(SoundPlaying(sound), 0);
    const Clock::time_point start = Clock::now();
    ASSERT_EQ(PlaySound(sound, SoundPlayback::kOnce), 0);
    EXPECT_EQ(SoundPlaying(sound), 1);
    const long played = MsUntilSilent(sound, start);
    EXPECT_GE(played, 250);
    EXPECT_LT(played, 3000);
    EXPECT_EQ(SoundPlaying(sound), 0);
    EXPECT_EQ(DeleteSound(sound), 0);
  }
}

TEST_F(SoundTest, PlayingAgainStartsFromTheBeginning) {
  const int sound = Create({"pcm_s16le", 1, 22050, 600});
  ASSERT_GT(sound, 0);
  const Clock::time_point start = Clock::now();
  ASSERT_EQ(PlaySound(sound, SoundPlayback::kOnce), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_EQ(SoundPlaying(sound), 1);
  ASSERT_EQ(PlaySound(sound, SoundPlayback::kOnce), 0);
  // Restarted at 300 ms or later, it plays its full 600 ms again.
  EXPECT_GE(MsUntilSilent(sound, start), 850);
}

TEST_F(SoundTest, LoopingGoesOnUntilStopped) {
  const int sound = Create({"pcm_u8", 1, 11025, 100});
  ASSERT_GT(sound, 0);
  ASSERT_EQ(PlaySound(sound, SoundPlayback::kLoop), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(SoundPlaying(sound), 1);
  EXPECT_EQ(StopSound(sound), 0);
  EXPECT_EQ(SoundPlaying(sound), 0);
  // A stopped loop can be played once.
  const Clock::time_point start = Clock::now();
  ASSERT_EQ(PlaySound(sound, SoundPlayback::kOnce), 0);
  EXPECT_LT(MsUntilSilent(sound, start), 3000);
}

TEST_F(SoundTest, EverySoundHasItsOwnChannel) {
  // More sounds than the mixer's first eight channels, all playing at once.
  const std::vector<std::uint8_t> image = MakeWav(dir_, {"pcm_u8", 1, 8000, 2000});
  std::vector<int> sounds;
  for (int i = 0; i < 20; ++i) {
    sounds.push_back(CreateSoundFromWav(image.data(), image.size()));
    ASSERT_GT(sounds.back(), 0);
  }
  for (int sound : sounds) ASSERT_EQ(PlaySound(sound, SoundPlayback::kOnce), 0);
  for (int sound : sounds) EXPECT_EQ(SoundPlaying(sound), 1);
  // Stopping one leaves the others playing.
  EXPECT_EQ(StopSound(sounds[3]), 0);
  for (std::size_t i = 0; i < sounds.size(); ++i) EXPECT_EQ(SoundPlaying(sounds[i]), i == 3 ? 0 : 1) << i;
  // A sound made in a freed channel does not stop the others.
  EXPECT_EQ(DeleteSound(sounds[5]), 0);
  const int late = CreateSoundFromWav(image.data(), image.size());
  ASSERT_GT(late, 0);
  ASSERT_EQ(PlaySound(late, SoundPlayback::kOnce), 0);
  EXPECT_EQ(SoundPlaying(sounds[6]), 1);
  EXPECT_EQ(SoundPlaying(late), 1);
}

TEST_F(SoundTest, HandlesOfDeletedSoundsAreRefused) {
  const int sound = Create({"pcm_u8", 1, 8000, 100});
  ASSERT_GT(sound, 0);
  ASSERT_EQ(PlaySound(sound, SoundPlayback::kLoop), 0);
  ASSERT_EQ(DeleteSound(sound), 0);
  // The next sound takes the same slot under a new handle.
  const int next = Create({"pcm_u8", 1, 8000, 100});
  ASSERT_GT(next, 0);
  EXPECT_NE(next, sound);
  for (int handle : {sound, -1, 0, 1, next + 1, next ^ (1 << 28)}) {
    SCOPED_TRACE(handle);
    EXPECT_EQ(PlaySound(handle, SoundPlayback::kOnce), -1);
    EXPECT_EQ(StopSound(handle), -1);
    EXPECT_EQ(SoundPlaying(handle), -1);
    EXPECT_EQ(DeleteSound(handle), -1);
  }
  EXPECT_EQ(SoundPlaying(next), 0);
  // The end of the library deletes every sound.
  EndLibrary();
  ASSERT_EQ(StartLibrary(), 0);
  EXPECT_EQ(SoundPlaying(next), -1);
}

TEST_F(SoundTest, MalformedImagesAreRefused) {
  const std::vector<std::uint8_t> good = MakeWav(dir_, {"pcm_s16le", 1, 22050, 100});
  std::vector<std::uint8_t> header_only(good.begin(), good.begin() + 44);
  std::vector<std::uint8_t> float_samples = good;
  float_samples[20] = 3;
  const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
  struct Case {
    const char* name;
    const std::vector<std::uint8_t>* image;
    std::size_t size;
  };
  const Case cases[] = {
      {"cut inside the samples", &good, good.size() - 1},
      {"cut after the data chunk's header", &header_only, header_only.size()},
      {"float format", &float_samples, float_samples.size()},
      {"not a WAV image", &text, text.size()},
      {"empty", &text, 0},
  };
  for (const Case& c : cases) {
    // An exact heap copy, so a read past the end shows under AddressSanitizer.
    std::vector<std::uint8_t> copy(c.image->begin(), c.image->begin() + static_cast<std::ptrdiff_t>(c.size));
    EXPECT_EQ(CreateSoundFromWav(copy.data(), copy.size()), -1) << c.name;
  }
  EXPECT_EQ(CreateSoundFromWav(nullptr, good.size()), -1);
  EXPECT_GT(CreateSoundFromWav(good.data(), good.size()), 0);
}

TEST_F(SoundTest, AnImageWithoutSamplesEndsAtOnce) {
  std::vector<std::uint8_t> image = MakeWav(dir_, {"pcm_s16le", 1, 22050, 100});
  // ffmpeg writes the samples last: cut them off and say so in the header.
  const std::size_t data_size_at = image.size() - 4410 - 4;
  ASSERT_EQ(image[data_size_at - 4], 'd');
  image.resize(data_size_at + 4);
  std::fill(image.begin() + static_cast<std::ptrdiff_t>(data_size_at), image.end(), 0);
  const int sound = CreateSoundFromWav(image.data(), image.size());
  ASSERT_GT(sound, 0);
  PlaySound(sound, SoundPlayback::kOnce);
  EXPECT_LT(MsUntilSilent(sound, Clock::now()), 1000);
}

TEST(SoundWithoutLibrary, NeedsTheAudioDevice) {
  ScratchDir dir;
  const std::vector<std::uint8_t> image = MakeWav(dir, {"pcm_s16le", 1, 22050, 100});
  EXPECT_EQ(CreateSoundFromWav(image.data(), image.size()), -1);
}

}  // namespace
}  // namespace platform
