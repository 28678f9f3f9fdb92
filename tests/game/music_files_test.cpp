// The generated tunes rendered through the music channel, under SDL's disk
// audio driver, with each installed General MIDI sound font: every tune is
// heard and none of them reaches full scale, where the mix would clip.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "media/music.h"
#include "tests/support/disk_audio.h"
#include "tests/support/scratch_dir.h"

namespace {

constexpr const char* kTunes[] = {
    "data/wav/bgm_01.mid", "data/wav/bgm_02.mid", "data/wav/bgm_03.mid", "data/wav/bgm_04.mid",
    "data/wav/bgm_05.mid", "data/wav/bgm_06.mid", "data/wav/bgm_07.mid", "data/wav/bgm_08.mid",
    "data/wav/bgm_09.mid", "data/wav/bgm_10.mid", "data/wav/bgm_12.mid",
};

// The sound fonts of Debian's fluid-soundfont-gm and timgm6mb-soundfont.
constexpr const char* kSoundFonts[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

// Plays the tune once through the music channel with the sound font and
// gives what the device wrote.
test_support::RecordedAudio Render(const std::string& tune, const char* font, const std::string& output) {
  return test_support::RecordOnDisk(
      output,
      [&] {
        // SDL_mixer's own choice (and the environment's) gives way to this.
        Mix_SetSoundFonts(font);
        PlayGMusic(tune.c_str(), 2);
        ASSERT_EQ(GMusicState.state, 0) << tune;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (Mix_PlayingMusic() == 1 && std::chrono::steady_clock::now() < limit) {
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(Mix_PlayingMusic(), 0) << tune << " never ended";
        StopGMusic();
      },
      test_support::DiskPace::kFast);
}

TEST(GeneratedTunes, NoneClipsThroughEitherSoundFont) {
  int fonts = 0;
  for (const char* font : kSoundFonts) {
    if (!std::filesystem::exists(font)) continue;
    ++fonts;
    for (const char* tune : kTunes) {
      SCOPED_TRACE(std::string(tune) + " through " + font);
      const test_support::ScratchDir dir;
      const test_support::RecordedAudio out =
          Render(std::string(KAME_GAME_DIR) + "/" + tune, font, dir.Path("output.raw"));
      const int peak = test_support::Peak(out.samples);
      std::size_t clipped = 0;
      for (const std::int16_t s : out.samples) clipped += s == 32767 || s == -32768;
      EXPECT_GT(peak, 3000) << "hardly heard";
      EXPECT_LT(peak, 32767) << clipped << " of " << out.samples.size() << " samples at full scale";
    }
  }
  EXPECT_GT(fonts, 0) << "no General MIDI sound font installed";
}

}  // namespace
