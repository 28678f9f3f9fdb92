// The builder's file writers against readers nobody here wrote (SDL's BMP
// and WAV readers) and against a MIDI file worked out by hand from the
// Standard MIDI File format.
#include <SDL.h>
#include <gtest/gtest.h>

#include "tools/mkdata/bmp_writer.h"
#include "tools/mkdata/midi_writer.h"
#include "tools/mkdata/wav_writer.h"

namespace {

using mkdata::Bytes;
using mkdata::IndexedImage;
using mkdata::Rgb;

// Widths that are not a multiple of four exercise the row padding.
TEST(BmpWriter, SdlReadsEveryWidthAndHeightBackExactly) {
  for (int width : {1, 2, 3, 4, 5, 7}) {
    for (int height : {1, 2, 3}) {
      SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
      IndexedImage image(width, height, {248, 0, 248});
      const std::uint8_t colours[3] = {image.Index({8, 16, 24}), image.Index({200, 100, 48}), image.Index({16, 252, 8})};
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.SetPixel(x, y, colours[(x * 2 + y) % 3]);
      }
      image.SetPixel(0, 0, 0);
      const Bytes file = mkdata::EncodeBmp(image);
      const std::size_t stride = (static_cast<std::size_t>(width) + 3) / 4 * 4;
      EXPECT_EQ(file.size(), 54 + 4 * image.palette().size() + stride * static_cast<std::size_t>(height));
      SDL_Surface* s = SDL_LoadBMP_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
      ASSERT_NE(s, nullptr) << SDL_GetError();
      ASSERT_EQ(s->w, width);
      ASSERT_EQ(s->h, height);
      ASSERT_EQ(s->format->BitsPerPixel, 8);
      ASSERT_EQ(s->format->palette->ncolors, 4);
      for (int i = 0; i < 4; ++i) {
        const SDL_Color c = s->format->palette->colors[i];
        EXPECT_EQ((Rgb{c.r, c.g, c.b}), image.palette()[static_cast<std::size_t>(i)]);
      }
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          EXPECT_EQ(static_cast<const std::uint8_t*>(s->pixels)[y * s->pitch + x], image.Pixel(x, y)) << x << ", " << y;
        }
      }
      SDL_FreeSurface(s);
    }
  }
}

TEST(WavWriter, SdlReadsTheSamplesBack) {
  const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 1234, -4321};
  const Bytes file = mkdata::EncodeWav(samples);
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 length = 0;
  ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, &spec, &data, &length),
            nullptr)
      << SDL_GetError();
  EXPECT_EQ(spec.freq, 22050);
  EXPECT_EQ(spec.format, AUDIO_S16LSB);
  EXPECT_EQ(spec.channels, 1);
  ASSERT_EQ(length, samples.size() * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    EXPECT_EQ(static_cast<std::int16_t>(data[2 * i] | data[2 * i + 1] << 8), samples[i]) << i;
  }
  SDL_FreeWAV(data);
}

// Two notes, the second starting as the first ends: at one tick the note-off
// comes before the note-on, and the track ends on the bar line.
TEST(MidiWriter, WritesATinySongByteForByte) {
  mkdata::MidiSong song;
  song.title = "T";
  song.ticks_per_quarter = 96;
  song.microseconds_per_quarter = 500000;
  song.instruments = {{0, 5, 100}};
  song.notes = {{96, 96, 0, 62, 90}, {0, 96, 0, 60, 100}};
  song.length = 384;
  const Bytes expected = {
      'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,                      // header: format 0, one track
      'M', 'T', 'r', 'k', 0, 0, 0, 48,                                        // track of 48 bytes
      0x00, 0xFF, 0x03, 0x01, 'T',                                            // track name
      0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,                               // tempo 500000
      0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08,                         // 4/4
      0x00, 0xC0, 0x05, 0x00, 0xB0, 0x07, 0x64,                               // program 5, volume 100
      0x00, 0x90, 0x3C, 0x64, 0x60, 0x80, 0x3C, 0x40, 0x00, 0x90, 0x3E, 0x5A,  // notes
      0x60, 0x80, 0x3E, 0x40, 0x81, 0x40, 0xFF, 0x2F, 0x00,                   // end on the bar line
  };
  EXPECT_EQ(mkdata::EncodeMidi(song), expected);
}

TEST(MidiWriter, RefusesANoteBeyondTheSong) {
  mkdata::MidiSong song;
  song.length = 100;
  song.notes = {{50, 60, 0, 60, 100}};
  EXPECT_THROW(mkdata::EncodeMidi(song), std::logic_error);
}

}  // namespace
