/*
 * Tests the reader that finds the format and the samples in a WAV file held in memory. Real files
 * come from ffmpeg through MakeWav; odd and broken ones are put together chunk by chunk with
 * WavBuilder. Images go through ReadExact, which hands the reader a copy with nothing behind its
 * end. The result is either no layout or one whose offsets and sizes are compared with values
 * worked out from the parameters or the chunk lengths.
 */
#include "platform/detail/wav_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "tests/platform/media_files_fixture.h"

namespace platform::detail {
namespace {

using platform::testing::MakeWav;
using platform::testing::ScratchDir;
using platform::testing::WavParams;

// The layout read from a heap copy of exactly size bytes, so that a read
// past the end shows under AddressSanitizer.
std::optional<WavLayout> ReadExact(const std::vector<std::uint8_t>& image, std::size_t size) {
  // Size 0 still gets a one-byte block, though the reader is told 0, so this case stays apart from
  // that of a null image.
  std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[size > 0 ? size : 1]);
  // An empty vector may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (size > 0) std::memcpy(copy.get(), image.data(), size);
  return ReadWavLayout(copy.get(), size);
}

TEST(WavImage, ReadsTheFilesFfmpegWrites) {
  // Above 48 kHz ffmpeg writes the extensible format.
  const WavParams formats[] = {
      {"pcm_u8", 1, 8000, 200},     {"pcm_u8", 2, 11025, 200},   {"pcm_s16le", 1, 22050, 200},
      {"pcm_s16le", 2, 44100, 200}, {"pcm_s16le", 1, 48000, 200}, {"pcm_s16le", 2, 96000, 200},
      {"pcm_u8", 1, 192000, 200},
  };
  ScratchDir dir;
  for (const WavParams& params : formats) {
    SCOPED_TRACE(std::string(params.codec) + " " + std::to_string(params.channels) + " ch " + std::to_string(params.rate));
    const std::vector<std::uint8_t> image = MakeWav(dir, params);
    const std::optional<WavLayout> layout = ReadExact(image, image.size());
    ASSERT_TRUE(layout.has_value());
    const int bits = std::strcmp(params.codec, "pcm_u8") == 0 ? 8 : 16;
    EXPECT_EQ(layout->channels, params.channels);
    EXPECT_EQ(layout->sample_rate, params.rate);
    EXPECT_EQ(layout->bits_per_sample, bits);
    const std::size_t frame = static_cast<std::size_t>(params.channels * bits / 8);
    // For 11025 Hz and 200 ms this gives 2205 frames; with two 8-bit channels a frame is 2 bytes,
    // so 4410 bytes of samples are expected.
    const std::size_t frames = static_cast<std::size_t>(params.rate) * params.duration_ms / 1000;
    EXPECT_EQ(layout->data_size, frames * frame);
    // ffmpeg writes the samples last.
    EXPECT_EQ(layout->used_size, image.size());
    EXPECT_EQ(layout->data_offset + layout->data_size, image.size());
    // The chunk's header sits right before the samples: four bytes of id, then four of size.
    EXPECT_EQ(std::memcmp(image.data() + layout->data_offset - 8, "data", 4), 0);
  }
}

// The 5 ms at 8000 Hz are 40 frames of 4 bytes, 160 bytes in the last chunk. A cut therefore loses
// at least one declared sample byte or some of the headers, and no size below the full one may be
// accepted.
TEST(WavImage, RefusesEveryCutOfARealFile) {
  ScratchDir dir;
  const std::vector<std::uint8_t> image = MakeWav(dir, {"pcm_s16le", 2, 8000, 5});
  ASSERT_TRUE(ReadExact(image, image.size()).has_value());
  for (std::size_t size = 0; size < image.size(); ++size) {
    EXPECT_FALSE(ReadExact(image, size).has_value()) << "cut at " << size;
  }
  EXPECT_FALSE(ReadWavLayout(nullptr, image.size()).has_value());
}

// A hand-built image: "RIFF" header, then the chunks.
class WavBuilder {
 public:
  // Writes the declared size as given, whatever the body's real length, and adds no pad byte. This
  // is how the tests make chunks that claim to reach past the end.
  WavBuilder& Chunk(const char* id, std::vector<std::uint8_t> body, std::uint32_t declared) {
    Append(id, 4);
    Put32(declared);
    bytes_.insert(bytes_.end(), body.begin(), body.end());
    return *this;
  }
  WavBuilder& Chunk(const char* id, std::vector<std::uint8_t> body) {
    // Taken before the pad byte is added: a three-byte body declares 3 but occupies 4 bytes, as
    // chunks start at even offsets.
    const std::uint32_t size = static_cast<std::uint32_t>(body.size());
    if (body.size() % 2 == 1) body.push_back(0);
    return Chunk(id, std::move(body), size);
  }
  // Builds the plain 16-byte format body. The values are written as given and not checked against
  // each other, so a case can hold a wrong alignment or zero channels.
  WavBuilder& Format(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                     std::uint16_t align) {
    std::vector<std::uint8_t> body;
    // Low byte first, as WAV stores its numbers; put32 sends the low half first for the same
    // reason.
    auto put16 = [&](std::uint16_t v) { body.push_back(v & 0xFF), body.push_back(v >> 8); };
    auto put32 = [&](std::uint32_t v) { put16(v & 0xFFFF), put16(v >> 16); };
    put16(tag), put16(channels), put32(rate), put32(rate * align), put16(align), put16(bits);
    return Chunk("fmt ", body);
  }
  WavBuilder& Pcm16Mono() { return Format(1, 1, 22050, 16, 2); }
  WavBuilder& Data(std::size_t bytes) { return Chunk("data", std::vector<std::uint8_t>(bytes, 0x40)); }

  // Takes the RIFF size from the caller, so that it can disagree with the real length.
  std::vector<std::uint8_t> Image(std::uint32_t riff_size) const {
    std::vector<std::uint8_t> image = {'R', 'I', 'F', 'F'};
    for (int shift = 0; shift < 32; shift += 8) image.push_back(static_cast<std::uint8_t>(riff_size >> shift));
    image.insert(image.end(), {'W', 'A', 'V', 'E'});
    image.insert(image.end(), bytes_.begin(), bytes_.end());
    return image;
  }
  // The size counts "WAVE" and the chunks but not the eight bytes before them. Pcm16Mono and
  // Data(8) make 24 + 16 = 40 bytes of chunks, so 44 is written into an image of 52 bytes.
  std::vector<std::uint8_t> Image() const { return Image(static_cast<std::uint32_t>(bytes_.size() + 4)); }

 private:
  void Append(const char* text, std::size_t n) { bytes_.insert(bytes_.end(), text, text + n); }
  void Put32(std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<std::uint8_t>(v >> shift));
  }
  std::vector<std::uint8_t> bytes_;
};

// An extensible format chunk body for one channel at 22050 Hz.
std::vector<std::uint8_t> Extensible(std::uint8_t bits, std::uint8_t valid_bits, std::uint8_t sub_format) {
  const std::uint8_t align = bits / 8;
  // The body has 40 bytes: the 16 of the plain format, two for the extension's length, and the 22
  // of the extension. The bytes per second stay 0, and the accepted extensible case below expects
  // such a chunk to be read all the same.
  return {0xFE, 0xFF, 1, 0, 0x22, 0x56, 0, 0, 0, 0, 0, 0, align, 0, bits, 0, 22, 0, valid_bits, 0, 4, 0, 0, 0,
          sub_format, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
}

struct Case {
  const char* name;
  std::vector<std::uint8_t> image;
};

TEST(WavImage, RefusesMalformedImages) {
  std::vector<std::uint8_t> bad_riff = WavBuilder().Pcm16Mono().Data(8).Image();
  // Spoils one byte of an otherwise good image, so the tag alone can be the cause of the refusal;
  // index 11 below is the last letter of "WAVE".
  bad_riff[0] = 'X';
  std::vector<std::uint8_t> bad_wave = WavBuilder().Pcm16Mono().Data(8).Image();
  bad_wave[11] = 'X';
  // The declared sizes near the 32-bit maximum matter most: adding 0xFFFFFFF0 to an offset in 32
  // bits would wrap to a small number and look as if the chunk fitted. In the alignment case, two
  // channels of 16 bits need 4 bytes a frame but 2 are declared.
  const Case cases[] = {
      {"no RIFF tag", bad_riff},
      {"no WAVE tag", bad_wave},
      {"header only", WavBuilder().Image()},
      {"float samples", WavBuilder().Format(3, 1, 22050, 32, 4).Data(8).Image()},
      {"extensible format without its extension", WavBuilder().Format(0xFFFE, 2, 22050, 16, 4).Data(8).Image()},
      {"extensible float", WavBuilder().Chunk("fmt ", Extensible(32, 32, 0x03)).Data(8).Image()},
      {"extensible with fewer valid bits", WavBuilder().Chunk("fmt ", Extensible(16, 12, 0x01)).Data(8).Image()},
      {"ADPCM", WavBuilder().Format(2, 1, 22050, 4, 256).Data(8).Image()},
      {"no channels", WavBuilder().Format(1, 0, 22050, 16, 0).Data(8).Image()},
      {"three channels", WavBuilder().Format(1, 3, 22050, 16, 6).Data(12).Image()},
      {"24 bits", WavBuilder().Format(1, 1, 22050, 24, 3).Data(9).Image()},
      {"12 bits", WavBuilder().Format(1, 1, 22050, 12, 2).Data(8).Image()},
      {"block alignment off", WavBuilder().Format(1, 2, 22050, 16, 2).Data(8).Image()},
      {"rate 0", WavBuilder().Format(1, 1, 0, 16, 2).Data(8).Image()},
      {"rate below range", WavBuilder().Format(1, 1, kMinWavSampleRate - 1, 16, 2).Data(8).Image()},
      {"rate above range", WavBuilder().Format(1, 1, kMaxWavSampleRate + 1, 16, 2).Data(8).Image()},
      {"short format chunk", WavBuilder().Chunk("fmt ", std::vector<std::uint8_t>(14, 1)).Data(8).Image()},
      {"no format chunk", WavBuilder().Data(8).Image()},
      {"samples before the format", WavBuilder().Data(8).Pcm16Mono().Image()},
      {"no data chunk", WavBuilder().Pcm16Mono().Chunk("LIST", {1, 2, 3, 4}).Image()},
      {"data one byte past the end", WavBuilder().Pcm16Mono().Chunk("data", std::vector<std::uint8_t>(8, 0), 9).Image()},
      {"data size at its maximum", WavBuilder().Pcm16Mono().Chunk("data", std::vector<std::uint8_t>(8, 0), 0xFFFFFFFF).Image()},
      {"other chunk past the end", WavBuilder().Chunk("LIST", {1, 2}, 0xFFFFFFF0).Pcm16Mono().Data(8).Image()},
      {"format chunk past the end", WavBuilder().Chunk("fmt ", std::vector<std::uint8_t>(16, 1), 40).Image()},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(ReadExact(c.image, c.image.size()).has_value()) << c.name;
  }
}

// An image that must be read, with its samples' offset from the start of the image and their
// length, both in bytes.
struct GoodCase {
  const char* name;
  std::vector<std::uint8_t> image;
  std::size_t data_offset;
  std::size_t data_size;
};

TEST(WavImage, AcceptsWhatToolsWrite) {
  // 12 header bytes, 8 + 16 for the format chunk: samples of a plain image at 44.
  std::vector<std::uint8_t> odd_without_pad = WavBuilder().Format(1, 1, 8000, 8, 1).Data(5).Image();
  // Data(5) ends with a pad byte that the declared size does not count; removing it leaves the
  // five samples whole and the image at 49 bytes.
  odd_without_pad.pop_back();
  // The offsets follow from the chunks before the samples. LIST with 3 bytes takes 8 + 4 = 12,
  // moving them from 44 to 56; a format body of 18 bytes gives 46, and the extensible one of 40
  // bytes gives 68.
  const GoodCase cases[] = {
      {"plain", WavBuilder().Pcm16Mono().Data(8).Image(), 44, 8},
      {"RIFF size 0 (written to a pipe)", WavBuilder().Pcm16Mono().Data(8).Image(0), 44, 8},
      {"RIFF size at its maximum", WavBuilder().Pcm16Mono().Data(8).Image(0xFFFFFFFF), 44, 8},
      {"chunks before and after", WavBuilder().Chunk("LIST", {1, 2, 3}).Pcm16Mono().Data(8).Chunk("junk", {9}).Image(), 56, 8},
      {"odd sample bytes, pad missing at the end", odd_without_pad, 44, 5},
      {"format with extra bytes", WavBuilder().Chunk("fmt ", {1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0, 0, 0}).Data(4).Image(), 46, 4},
      {"no samples", WavBuilder().Pcm16Mono().Data(0).Image(), 44, 0},
      {"extensible PCM", WavBuilder().Chunk("fmt ", Extensible(16, 16, 0x01)).Data(4).Image(), 68, 4},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<WavLayout> layout = ReadExact(c.image, c.image.size());
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->data_offset, c.data_offset);
    EXPECT_EQ(layout->data_size, c.data_size);
    // The used part ends with the last sample and leaves out what follows: with the junk chunk it
    // is 64 bytes of an image of 74.
    EXPECT_EQ(layout->used_size, c.data_offset + c.data_size);
  }
}

}  // namespace
}  // namespace platform::detail
