/*
 * Makes the media files that tests play: WAV and MPEG files by running ffmpeg, and a MIDI file
 * from bytes put together here. Results go into the caller's scratch directory, and a failed
 * ffmpeg run throws, so a test never goes on with a missing file.
 */
#include "tests/platform/media_files_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace platform::testing {

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every call writes the same sound.wav, which -y lets ffmpeg overwrite, so the bytes are returned
// and not the path. The rate is given to both the source and the output to avoid resampling.
std::vector<std::uint8_t> MakeWav(const ScratchDir& dir, const WavParams& params) {
  const std::string path = dir.Path("sound.wav");
  const std::string source = "sine=frequency=" + std::to_string(params.frequency) +
                             ":sample_rate=" + std::to_string(params.rate) +
                             ":duration=" + std::to_string(params.duration_ms / 1000.0);
  if (!RunTool({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", source, "-ac", std::to_string(params.channels), "-ar",
            std::to_string(params.rate), "-c:a", params.codec, path})) {
    throw std::runtime_error("ffmpeg could not make " + path);
  }
  return ReadBytes(path);
}

std::string MakeMovie(const ScratchDir& dir, const std::string& name, const std::string& video_source,
                      bool with_tone) {
  const std::string path = dir.Path(name);
  // The order counts, as ffmpeg applies options to the file that follows them: both inputs come
  // first, then the codecs, then the output.
  std::vector<std::string> argv = {"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", video_source};
  if (with_tone) argv.insert(argv.end(), {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=1"});
  // Intra frames at a fine quantiser keep the colours close to the source.
  argv.insert(argv.end(), {"-c:v", "mpeg1video", "-g", "1", "-q:v", "2"});
  if (with_tone) argv.insert(argv.end(), {"-c:a", "mp2", "-ac", "2"});
  argv.insert(argv.end(), {"-f", "mpeg", path});
  if (!RunTool(argv)) throw std::runtime_error("ffmpeg could not make " + path);
  return path;
}

// The delay 0x83 0x60 holds seven bits a byte: 3 x 128 + 96 = 480 ticks. The header's 0x01 0xE0 is
// the same 480, so the note lasts one quarter, half a second at the default tempo.
std::string MakeMidi(const ScratchDir& dir) {
  // One track at 480 ticks per quarter note (120 beats a minute): program
  // change to piano, note on, note off after a quarter note, end of track.
  const std::vector<std::uint8_t> events = {
      0x00, 0xC0, 0x00,              // piano
      0x00, 0x90, 60, 100,           // middle C on
      0x83, 0x60, 0x80, 60, 0,       // 480 ticks later: off
      0x00, 0xFF, 0x2F, 0x00,        // end of track
  };
  // The track length is a four-byte field of which only the last byte is filled in, enough for
  // these 16 bytes of events but not for more than 255.
  std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,
                                    'M', 'T', 'r', 'k', 0, 0, 0, static_cast<std::uint8_t>(events.size())};
  file.insert(file.end(), events.begin(), events.end());
  const std::string path = dir.Path("song.mid");
  WriteBytes(path, file);
  return path;
}

}  // namespace platform::testing
