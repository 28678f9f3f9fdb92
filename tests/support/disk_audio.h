#pragma once
// What the library's audio device plays, recorded through SDL's disk audio
// driver: the library is started on that driver, the test plays, the library
// ends, and the samples the driver wrote are read back.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace test_support {

struct RecordedAudio {
  std::vector<std::int16_t> samples;  // interleaved, signed 16-bit
  int rate = 0;
  int channels = 0;
};

// How the disk driver paces its writes: in real time, as a sound card would,
// or as fast as it can mix (for long songs).
enum class DiskPace { kRealTime, kFast };

// While it lives, a library that starts chooses the disk driver, writing to
// file; afterwards the test program's dummy driver is chosen again.
class DiskAudioDriver {
 public:
  explicit DiskAudioDriver(const std::string& file, DiskPace pace = DiskPace::kRealTime);
  ~DiskAudioDriver();
  DiskAudioDriver(const DiskAudioDriver&) = delete;
  DiskAudioDriver& operator=(const DiskAudioDriver&) = delete;
};

// Starts the library on the disk driver writing to file, runs play, ends the
// library and returns what the device wrote. Fails the current test when the
// library does not start on that driver with signed 16-bit samples.
RecordedAudio RecordOnDisk(const std::string& file, const std::function<void()>& play,
                           DiskPace pace = DiskPace::kRealTime);

// Samples of a raw file of signed 16-bit little-endian samples.
std::vector<std::int16_t> ReadSamples(const std::string& path);

// The largest magnitude among the samples (32768 for -32768).
int Peak(const std::vector<std::int16_t>& samples);

}  // namespace test_support
