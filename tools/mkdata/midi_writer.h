#pragma once
// Standard MIDI Files (format 0: one track holding every channel) from a list
// of notes, with the tempo, time signature and instruments set at the start.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/mkdata/byte_writer.h"

namespace mkdata {

struct MidiNote {
  std::uint32_t start = 0;   // ticks from the beginning
  std::uint32_t length = 0;  // ticks
  std::uint8_t channel = 0;  // 0..15; 9 is the General MIDI drum channel
  std::uint8_t key = 60;
  std::uint8_t velocity = 100;
};

struct MidiInstrument {
  std::uint8_t channel = 0;
  std::uint8_t program = 0;  // General MIDI program 0..127
  std::uint8_t volume = 100;
};

struct MidiSong {
  std::string title;
  std::uint16_t ticks_per_quarter = 480;
  std::uint32_t microseconds_per_quarter = 500000;
  std::uint8_t beats_per_bar = 4;
  std::vector<MidiInstrument> instruments;
  std::vector<MidiNote> notes;
  std::uint32_t length = 0;  // ticks; the track ends there (a whole number of bars, so it loops cleanly)
};

// A MIDI variable-length quantity: seven bits per byte, most significant
// first, the top bit set on all bytes but the last. value must be below 2^28.
Bytes EncodeVarLen(std::uint32_t value);

Bytes EncodeMidi(const MidiSong& song);

}  // namespace mkdata
