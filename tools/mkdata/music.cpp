#include "tools/mkdata/music.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "tools/mkdata/member_list.h"
#include "tools/mkdata/midi_writer.h"

namespace mkdata {
namespace {

constexpr std::uint8_t kMelody = 0;
constexpr std::uint8_t kChords = 1;
constexpr std::uint8_t kBass = 2;
constexpr std::uint8_t kDrums = 9;
// Channel volumes (the melody's is the tune's own). A sound font turns a
// volume v into a gain of about (v / 127) squared; these leave every tune
// well below full scale through the Debian sound fonts, so that none clips.
constexpr std::uint8_t kChordVolume = 50;
constexpr std::uint8_t kBassVolume = 66;
constexpr std::uint8_t kDrumVolume = 70;
constexpr std::uint32_t kQuarter = 480;
constexpr std::uint32_t kEighth = kQuarter / 2;

enum class Drums { kNone, kSoft, kMarch, kRock };

struct Tune {
  const char* file;
  const char* title;
  int bpm;
  int root;  // MIDI key of the tonic, in the melody's octave
  bool minor;
  std::vector<int> progression;  // scale degree (0..6) of each bar's chord
  std::uint8_t melody_program;
  std::uint8_t melody_volume;  // lead sounds differ in loudness: each tune's own
  std::uint8_t chord_program;
  std::uint8_t bass_program;
  Drums drums;
};

const std::vector<Tune>& Tunes() {
  static const std::vector<Tune> kTunes = {
      {"data/wav/bgm_01.mid", "Training Grounds", 120, 72, false, {0, 3, 4, 0, 5, 3, 4, 0}, 56, 76, 48, 33, Drums::kMarch},
      {"data/wav/bgm_02.mid", "Desert Wind", 100, 74, true, {0, 6, 5, 4, 0, 3, 4, 0}, 68, 76, 89, 32, Drums::kSoft},
      {"data/wav/bgm_03.mid", "Snow Field", 92, 77, false, {0, 5, 3, 4, 0, 5, 1, 4}, 8, 76, 91, 35, Drums::kSoft},
      {"data/wav/bgm_04.mid", "Volcano Front", 140, 64, true, {0, 0, 5, 6, 0, 3, 6, 4}, 30, 76, 16, 38, Drums::kRock},
      {"data/wav/bgm_05.mid", "Into the Storm", 132, 69, true, {0, 5, 2, 6, 3, 0, 4, 4}, 48, 56, 61, 32, Drums::kRock},
      {"data/wav/bgm_06.mid", "Final Battle", 150, 72, true, {0, 5, 6, 0, 3, 5, 4, 4}, 80, 52, 48, 38, Drums::kRock},
      {"data/wav/bgm_07.mid", "Stage Clear", 132, 79, false, {0, 3, 4, 0}, 61, 76, 56, 33, Drums::kMarch},
      {"data/wav/bgm_08.mid", "Ending", 80, 75, false, {0, 5, 3, 4, 0, 3, 4, 0}, 73, 76, 48, 32, Drums::kNone},
      {"data/wav/bgm_09.mid", "Continue?", 70, 69, true, {0, 3, 4, 0}, 0, 76, 89, 32, Drums::kNone},
      {"data/wav/bgm_10.mid", "Title", 112, 70, false, {0, 4, 5, 3, 0, 4, 3, 4}, 61, 76, 48, 33, Drums::kMarch},
      {"data/wav/bgm_12.mid", "Choose Your Tank", 116, 77, false, {0, 5, 1, 4, 0, 5, 1, 4}, 4, 76, 11, 33, Drums::kSoft},
  };
  return kTunes;
}

// A fixed pseudo-random sequence per tune (a linear congruential generator).
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
  int Roll(int sides) {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<int>((state_ >> 16) % static_cast<std::uint32_t>(sides));
  }

 private:
  std::uint32_t state_;
};

// The key of scale step n (may be negative or above 6) above the root.
int ScaleKey(const Tune& t, int n) {
  static constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
  static constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};
  const auto& scale = t.minor ? kMinor : kMajor;
  const int octave = n >= 0 ? n / 7 : (n - 6) / 7;
  return t.root + 12 * octave + scale[static_cast<std::size_t>(n - 7 * octave)];
}

// Rhythms of one bar in eighths: 1 where a melody note starts.
constexpr std::array<std::array<int, 8>, 6> kRhythms = {{
    {1, 0, 1, 0, 1, 0, 1, 0},
    {1, 0, 0, 1, 1, 0, 1, 0},
    {1, 1, 1, 0, 1, 0, 0, 0},
    {1, 0, 1, 1, 1, 0, 1, 1},
    {1, 0, 0, 0, 1, 0, 1, 0},
    {1, 1, 0, 1, 1, 1, 1, 0},
}};

MidiSong Compose(const Tune& t, std::uint32_t seed) {
  MidiSong song;
  song.title = t.title;
  song.microseconds_per_quarter = static_cast<std::uint32_t>(60000000 / t.bpm);
  song.instruments = {{kMelody, t.melody_program, t.melody_volume},
                      {kChords, t.chord_program, kChordVolume},
                      {kBass, t.bass_program, kBassVolume},
                      {kDrums, 0, kDrumVolume}};
  const std::uint32_t bar = 4 * kQuarter;
  const int bars = static_cast<int>(t.progression.size());
  song.length = bar * static_cast<std::uint32_t>(bars);
  Dice dice(seed);
  int step = 7;  // melody position in scale steps above the root's octave below
  for (int b = 0; b < bars; ++b) {
    const std::uint32_t start = bar * static_cast<std::uint32_t>(b);
    const int degree = t.progression[static_cast<std::size_t>(b)];
    const bool last = b == bars - 1;
    // Chord: the triad held for the bar; bass: root and fifth on the beats.
    for (int k = 0; k < 3; ++k) {
      song.notes.push_back({start, bar - 10, kChords, static_cast<std::uint8_t>(ScaleKey(t, degree + 2 * k) - 12), 64});
    }
    for (int beat = 0; beat < 4; ++beat) {
      const int n = beat % 2 == 0 ? degree : degree + 4;
      song.notes.push_back({start + kQuarter * static_cast<std::uint32_t>(beat), kQuarter - 20, kBass,
                            static_cast<std::uint8_t>(ScaleKey(t, n) - 24), 90});
    }
    // Melody: chord tones on the strong eighths, steps between them; the
    // last bar comes home to the root.
    if (last) {
      song.notes.push_back({start, bar - 10, kMelody, static_cast<std::uint8_t>(ScaleKey(t, 7)), 100});
    } else {
      const auto& rhythm = kRhythms[static_cast<std::size_t>(dice.Roll(static_cast<int>(kRhythms.size())))];
      for (int e = 0; e < 8; ++e) {
        if (rhythm[static_cast<std::size_t>(e)] == 0) continue;
        int length = 1;
        while (e + length < 8 && rhythm[static_cast<std::size_t>(e + length)] == 0) ++length;
        if (e % 4 == 0) {
          const int chord_tone = degree + 2 * dice.Roll(3);
          step = chord_tone + 7 * ((step - chord_tone + 3) / 7);
        } else {
          step += dice.Roll(2) == 0 ? -1 : 1;
        }
        step = std::clamp(step, 3, 13);
        song.notes.push_back({start + kEighth * static_cast<std::uint32_t>(e),
                              kEighth * static_cast<std::uint32_t>(length) - 20, kMelody,
                              static_cast<std::uint8_t>(ScaleKey(t, step)), static_cast<std::uint8_t>(e % 4 == 0 ? 110 : 92)});
      }
    }
    // Drums: bass drum 36, snare 38, closed hat 42, crash 49 on the first bar.
    if (t.drums == Drums::kNone) continue;
    auto hit = [&](std::uint32_t at, std::uint8_t key, std::uint8_t velocity) {
      song.notes.push_back({start + at, 60, kDrums, key, velocity});
    };
    if (b == 0) hit(0, 49, 90);
    for (int e = 0; e < 8; ++e) {
      const std::uint32_t at = kEighth * static_cast<std::uint32_t>(e);
      if (t.drums != Drums::kSoft || e % 2 == 0) hit(at, 42, t.drums == Drums::kSoft ? 50 : 70);
      if (e == 0 || e == 4 || (t.drums == Drums::kRock && e == 5)) hit(at, 36, 100);
      if (e == 2 || e == 6) hit(at, 38, t.drums == Drums::kSoft ? 60 : 95);
      if (t.drums == Drums::kMarch && e == 7) hit(at, 38, 60);
    }
  }
  return song;
}

}  // namespace

std::vector<Member> ComposeMusic() {
  std::vector<Member> out;
  std::uint32_t seed = 1;
  for (const Tune& t : Tunes()) out.push_back({t.file, EncodeMidi(Compose(t, seed++))});
  if (out.size() != MusicFiles().size()) throw std::logic_error("music files out of step with the list");
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i].name != MusicFiles()[i]) throw std::logic_error("music files out of step with the list");
  }
  return out;
}

}  // namespace mkdata
