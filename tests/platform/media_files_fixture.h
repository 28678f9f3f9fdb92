#pragma once
// Sound, music and movie files for the tests, made at test time by Debian's
// ffmpeg command (or, for MIDI, written from a few bytes of events).
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace platform::testing {

using test_support::RunTool;
using test_support::ScratchDir;

std::vector<std::uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

struct WavParams {
  const char* codec;  // "pcm_u8" or "pcm_s16le"
  int channels;
  int rate;
  int duration_ms;
  int frequency = 440;  // of the sine wave
};

// A WAV file of a sine wave made by ffmpeg; its bytes.
std::vector<std::uint8_t> MakeWav(const ScratchDir& dir, const WavParams& params);

// An MPEG-1 program stream made by ffmpeg from an lavfi video source (such as
// "color=c=red:s=160x120:r=25:d=1"), with a one-second stereo 440 Hz sine sound
// track when with_tone is set; its path.
std::string MakeMovie(const ScratchDir& dir, const std::string& name, const std::string& video_source,
                      bool with_tone);

// A MIDI file (format 0) that plays middle C on a piano for about half a second.
std::string MakeMidi(const ScratchDir& dir);

}  // namespace platform::testing
