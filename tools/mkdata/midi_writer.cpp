/*
 * Turns a MidiSong into the bytes of a one-track MIDI file. EncodeMidi gathers set-up, note-on and
 * note-off messages as events at absolute ticks, sorts them, then writes each behind its distance
 * in ticks from the event before. The track grows in its own buffer because its byte count has to
 * stand in front of it.
 */
#include "tools/mkdata/midi_writer.h"

#include <algorithm>
#include <stdexcept>

namespace mkdata {
namespace {

struct TimedEvent {
  std::uint32_t tick;
  int order;  // at one tick: set-up first, then note-offs, then note-ons
  Bytes bytes;
};

Bytes Meta(std::uint8_t type, const Bytes& data) {
  Bytes out{0xFF, type};
  const Bytes length = EncodeVarLen(static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), length.begin(), length.end());
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

}  // namespace

Bytes EncodeVarLen(std::uint32_t value) {
  if (value >= (1u << 28)) throw std::out_of_range("MIDI quantity too large");
  Bytes out{static_cast<std::uint8_t>(value & 0x7F)};
  // Higher groups go in front of the lowest one with the top bit set: 200 leaves 0x48 as the last
  // byte and puts 0x81 before it, giving 81 48.
  for (value >>= 7; value != 0; value >>= 7) out.insert(out.begin(), static_cast<std::uint8_t>(0x80 | (value & 0x7F)));
  return out;
}

Bytes EncodeMidi(const MidiSong& song) {
  std::vector<TimedEvent> events;
  events.push_back({0, 0, Meta(0x03, Bytes(song.title.begin(), song.title.end()))});
  const std::uint32_t tempo = song.microseconds_per_quarter;
  events.push_back({0, 0, Meta(0x51, {static_cast<std::uint8_t>(tempo >> 16), static_cast<std::uint8_t>(tempo >> 8),
                                      static_cast<std::uint8_t>(tempo)})});
  // Time signature: beats per bar, quarter notes, 24 clocks per click, 8 thirty-seconds per quarter.
  events.push_back({0, 0, Meta(0x58, {song.beats_per_bar, 2, 24, 8})});
  for (const MidiInstrument& i : song.instruments) {
    events.push_back({0, 0, {static_cast<std::uint8_t>(0xC0 | i.channel), i.program}});
    events.push_back({0, 0, {static_cast<std::uint8_t>(0xB0 | i.channel), 7, i.volume}});
  }
  for (const MidiNote& n : song.notes) {
    // A note of length 0 would have its note-off sorted before its note-on and so keep sounding.
    if (n.length == 0 || n.start + n.length > song.length) throw std::logic_error("note outside its song");
    events.push_back({n.start, 2, {static_cast<std::uint8_t>(0x90 | n.channel), n.key, n.velocity}});
    events.push_back({n.start + n.length, 1, {static_cast<std::uint8_t>(0x80 | n.channel), n.key, 64}});
  }
  // Note-offs come before note-ons at one tick, so a key struck again just as it ends is not
  // silenced by the earlier note's release. Stability keeps set-up events in the order added.
  std::stable_sort(events.begin(), events.end(), [](const TimedEvent& a, const TimedEvent& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  // Added after the sort, at a tick no earlier than the last note-off, so the deltas below do not
  // go negative.
  events.push_back({song.length, 3, Meta(0x2F, {})});

  Bytes track;
  std::uint32_t now = 0;
  for (const TimedEvent& e : events) {
    const Bytes delta = EncodeVarLen(e.tick - now);
    track.insert(track.end(), delta.begin(), delta.end());
    track.insert(track.end(), e.bytes.begin(), e.bytes.end());
    now = e.tick;
  }

  Bytes out;
  PutText(out, "MThd");
  PutBe32(out, 6);
  PutBe16(out, 0);  // format 0
  PutBe16(out, 1);  // one track
  PutBe16(out, song.ticks_per_quarter);
  PutText(out, "MTrk");
  PutBe32(out, static_cast<std::uint32_t>(track.size()));
  out.insert(out.end(), track.begin(), track.end());
  return out;
}

}  // namespace mkdata
