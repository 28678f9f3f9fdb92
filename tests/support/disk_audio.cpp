/*
 * Captures what a test plays by steering SDL's driver choice through environment variables, then
 * turns the raw file into samples. The variables must be set before the library starts, and the
 * library must end before the file is read.
 */
#include "tests/support/disk_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/library.h"

namespace test_support {

DiskAudioDriver::DiskAudioDriver(const std::string& file, DiskPace pace) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  if (pace == DiskPace::kFast) setenv("SDL_DISKAUDIODELAY", "0", 1);
}

DiskAudioDriver::~DiskAudioDriver() {
  // Puts back fixed values, not those found at construction, so guards do not nest.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_DISKAUDIODELAY");
}

RecordedAudio RecordOnDisk(const std::string& file, const std::function<void()>& play, DiskPace pace) {
  RecordedAudio out;
  {
    // The inner block ends the library first and restores the environment second; the file is read
    // only after both.
    const DiskAudioDriver driver(file, pace);
    EXPECT_EQ(platform::StartLibrary(), 0);
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
    Uint16 format = 0;
    // SDL_mixer returns how many times the device has been opened, so 1 also rules out a second
    // opening.
    EXPECT_EQ(Mix_QuerySpec(&out.rate, &format, &out.channels), 1);
    EXPECT_EQ(format, AUDIO_S16SYS);
    play();
    platform::EndLibrary();
  }
  out.samples = ReadSamples(file);
  return out;
}

std::vector<std::int16_t> ReadSamples(const std::string& path) {
  // Opening at the end makes tellg the file's size. A missing file gives no samples, and an odd
  // last byte is dropped: 5 bytes give 2 samples.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff bytes = in ? static_cast<std::streamoff>(in.tellg()) : 0;
  std::vector<unsigned char> data(static_cast<std::size_t>(bytes > 0 ? bytes : 0));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
  std::vector<std::int16_t> samples(data.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  }
  return samples;
}

int Peak(const std::vector<std::int16_t>& samples) {
  int peak = 0;
  // Widening to int first lets -32768 become 32768, which 16 bits cannot hold.
  for (const std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

}  // namespace test_support
