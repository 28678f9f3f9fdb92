// The sound members and the music files: every WAV as SDL reads it (PCM,
// 16-bit, mono, 22050 Hz), every MIDI file as SDL_mixer loads it and as a
// strict reader of the Standard MIDI File format walks it.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game_data_fixture.h"
#include "tools/mkdata/midi_writer.h"

namespace {

using mkdata_test::Bytes;

TEST(SoundMembers, EverySoundIsMonoSixteenBitPcmAt22050Hz) {
  std::set<Bytes> seen;
  for (const std::string& name : mkdata::SoundMembers()) {
    SCOPED_TRACE(name);
    const Bytes file = mkdata_test::ReadMember(name);
    ASSERT_FALSE(file.empty());
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    // The argument 1 makes SDL close the memory stream itself, while the decoded samples belong to
    // the caller until SDL_FreeWAV.
    ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, &spec, &samples,
                             &length),
              nullptr)
        << SDL_GetError();
    EXPECT_EQ(spec.freq, 22050);
    EXPECT_EQ(spec.format, AUDIO_S16LSB);
    EXPECT_EQ(spec.channels, 1);
    // The length is in bytes: 2000 are 1000 samples, about 45 ms at 22050 Hz.
    EXPECT_GT(length, 2000u) << "shorter than a twentieth of a second";
    EXPECT_EQ(length % 2, 0u);
    // Something is heard: the loudest sample reaches at least half of full scale.
    int loudest = 0;
    for (Uint32 i = 0; i + 1 < length; i += 2) {
      // Low byte first, then reinterpreted as signed: 0x00 0x80 gives -32768. Its absolute value
      // does not fit 16 bits, hence the int.
      const auto s = static_cast<Sint16>(samples[i] | samples[i + 1] << 8);
      loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    }
    EXPECT_GT(loudest, 16000);
    SDL_FreeWAV(samples);
    EXPECT_TRUE(seen.insert(file).second) << "the same sound as another member";
  }
}

// A reader of the file as the format defines it, independent of the writer.
struct MidiFacts {
  // Set only at the very end of the walk, so the facts of a failed walk are partial and why names
  // the cause.
  bool ok = false;
  std::string why;
  int division = 0;
  std::uint32_t length = 0;  // ticks to the end of the track
  int notes = 0;
  std::set<int> channels;
  std::set<int> programs;
  std::uint32_t beats_per_bar = 0;
};

// Walks the single track once, with at as the read position and now as the time in ticks. It is
// stricter than the format: each event must carry its own status byte, and only the kinds handled
// below are accepted.
MidiFacts WalkMidi(const Bytes& f) {
  MidiFacts facts;
  // MIDI numbers are big-endian: 0x00 0x60 reads as 96.
  auto be = [&f](std::size_t at, int width) {
    std::uint32_t v = 0;
    for (int i = 0; i < width; ++i) v = v << 8 | f[at + static_cast<std::size_t>(i)];
    return v;
  };
  auto fail = [&facts](const char* why) {
    facts.why = why;
    return facts;
  };
  // 22 bytes are the 14 of the file header and the 8 that open the track. The size is tested
  // first, so the header reads stay in range.
  if (f.size() < 22 || std::string(f.begin(), f.begin() + 4) != "MThd" || be(4, 4) != 6) return fail("header");
  if (be(8, 2) != 0 || be(10, 2) != 1) return fail("not one track of format 0");
  facts.division = static_cast<int>(be(12, 2));
  if (std::string(f.begin() + 14, f.begin() + 18) != "MTrk" || 22 + be(18, 4) != f.size()) return fail("track size");
  std::size_t at = 22;
  std::uint32_t now = 0;
  // Notes begun and not yet ended, counted for each channel and key.
  std::map<std::pair<int, int>, int> sounding;
  while (true) {
    std::uint32_t delta = 0;
    // Seven bits a byte, with the top bit set when more follow: 0x81 0x40 gives 1 * 128 + 64 =
    // 192. Four bytes is the limit, so a fourth with its top bit set fails on the next pass.
    for (int i = 0;; ++i) {
      if (at >= f.size() || i == 4) return fail("delta time");
      delta = delta << 7 | (f[at] & 0x7F);
      if ((f[at++] & 0x80) == 0) break;
    }
    now += delta;
    if (at >= f.size()) return fail("event");
    const int status = f[at++];
    if (status == 0xFF) {
      const int type = f[at++];
      const std::size_t size = f[at++];  // every meta event written here is short
      // The first data byte of a time signature is its numerator.
      if (type == 0x58) facts.beats_per_bar = f[at];
      at += size;
      // The end-of-track event is the one way out of the loop without a failure.
      if (type == 0x2F) break;
      continue;
    }
    const int kind = status & 0xF0;
    const int channel = status & 0x0F;
    if (kind == 0xC0) {
      // A program change has one data byte; the three kinds below have two.
      facts.programs.insert(f[at++]);
    } else if (kind == 0x90 || kind == 0x80 || kind == 0xB0) {
      const int key = f[at];
      const int velocity = f[at + 1];
      at += 2;
      // A note-on with velocity 0 counts as a note-off, as the format allows, and so falls to the
      // branch below.
      if (kind == 0x90 && velocity > 0) {
        ++sounding[{channel, key}];
        ++facts.notes;
        facts.channels.insert(channel);
      } else if (kind != 0xB0) {
        // The old count is tested before it drops; a pair not seen yet starts at 0 and fails here.
        if (sounding[{channel, key}]-- <= 0) return fail("a note ends that never began");
      }
    } else {
      return fail("an event this builder does not write");
    }
  }
  for (const auto& [note, count] : sounding) {
    if (count != 0) return fail("a note still sounds at the end");
  }
  if (at != f.size()) return fail("bytes after the end of the track");
  facts.length = now;
  facts.ok = true;
  return facts;
}

TEST(MusicFiles, EveryTuneIsAFewWholeBarsWithItsOwnInstruments) {
  std::set<Bytes> seen;
  for (const std::string& path : mkdata::MusicFiles()) {
    SCOPED_TRACE(path);
    const Bytes file = mkdata_test::ReadFile(mkdata_test::GameDir() / path);
    const MidiFacts facts = WalkMidi(file);
    ASSERT_TRUE(facts.ok) << facts.why;
    ASSERT_EQ(facts.beats_per_bar, 4u);
    // A quarter note is division ticks long, so with 96 a bar has 384, and a tune of 3072 ticks is
    // 8 bars.
    const std::uint32_t bar = 4u * static_cast<std::uint32_t>(facts.division);
    EXPECT_EQ(facts.length % bar, 0u) << "the loop does not end on a bar line";
    EXPECT_GE(facts.length / bar, 4u);
    EXPECT_LE(facts.length / bar, 16u);
    EXPECT_GE(facts.channels.size(), 2u);
    EXPECT_GE(facts.programs.size(), 2u);
    EXPECT_GT(facts.notes, 20);
    EXPECT_TRUE(seen.insert(file).second) << "the same tune as another file";
  }
}

TEST(MusicFiles, SdlMixerLoadsEveryTuneAsMidi) {
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
  ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  for (const std::string& path : mkdata::MusicFiles()) {
    Mix_Music* music = Mix_LoadMUS((mkdata_test::GameDir() / path).c_str());
    ASSERT_NE(music, nullptr) << path << ": " << Mix_GetError();
    // A file that loads as some other kind of music would not do: the type must be MIDI.
    EXPECT_EQ(Mix_GetMusicType(music), MUS_MID) << path;
    Mix_FreeMusic(music);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Examples of the format's variable-length quantities.
TEST(MidiWriter, VariableLengthQuantitiesMatchTheFormat) {
  // Groups of seven bits, highest first, with the top bit on all bytes but the last: 0x2000 is 64
  // * 128, so 0xC0 0x00. The pairs such as 0x7F and 0x80 sit on either side of a change in length.
  const struct {
    std::uint32_t value;
    Bytes bytes;
  } kCases[] = {
      {0x00, {0x00}},         {0x40, {0x40}},         {0x7F, {0x7F}},
      {0x80, {0x81, 0x00}},   {0x2000, {0xC0, 0x00}}, {0x3FFF, {0xFF, 0x7F}},
      {0x4000, {0x81, 0x80, 0x00}}, {0x100000, {0xC0, 0x80, 0x00}},
      {0x1FFFFF, {0xFF, 0xFF, 0x7F}}, {0x200000, {0x81, 0x80, 0x80, 0x00}},
      {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(mkdata::EncodeVarLen(c.value), c.bytes) << std::hex << c.value;
  }
  // Four bytes hold 28 bits, so 0x0FFFFFFF is the largest value and the next one up must throw.
  EXPECT_THROW(mkdata::EncodeVarLen(0x10000000), std::out_of_range);
}

}  // namespace
