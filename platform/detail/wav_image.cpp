/*
 * Walks the chunks of a RIFF image and reports where its samples lie and in what format.
 * ReadWavLayout checks each chunk's length before touching its body, ReadFormat accepts or refuses
 * the "fmt " chunk, and the first "data" chunk after it ends the walk.
 */
#include "platform/detail/wav_image.h"

#include <cstring>

namespace platform::detail {
namespace {

constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::size_t kPcmFormatSize = 16;
constexpr std::uint16_t kPcmFormatTag = 1;

// Assembled byte by byte, so neither the alignment of p nor the host's byte order matters.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// WAVE_FORMAT_EXTENSIBLE, which tools write for rates above 48 kHz: the
// real format is the sub-format GUID after 8 more bytes (extension size,
// valid bits, channel mask).
constexpr std::uint16_t kExtensibleFormatTag = 0xFFFE;
constexpr std::size_t kExtensibleFormatSize = 40;
constexpr std::uint8_t kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                            0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

bool IsPcm(const std::uint8_t* body, std::size_t length) {
  const std::uint16_t tag = U16(body);
  if (tag == kPcmFormatTag) return true;
  // The length test comes first, since the later ones read up to byte 40 of the body. Bytes 18 and
  // 14 hold the valid and the stored bits per sample, which must agree.
  return tag == kExtensibleFormatTag && length >= kExtensibleFormatSize && U16(body + 16) >= 22 &&
         U16(body + 18) == U16(body + 14) && std::memcmp(body + 24, kPcmSubFormat, sizeof kPcmSubFormat) == 0;
}

bool ReadFormat(const std::uint8_t* body, std::size_t length, WavLayout& layout) {
  // Must precede every read, IsPcm's tag included. The layout is written only after all checks
  // have passed.
  if (length < kPcmFormatSize) return false;
  const int channels = U16(body + 2);
  const std::uint32_t rate = U32(body + 4);
  const int block_align = U16(body + 12);
  const int bits = U16(body + 14);
  if (!IsPcm(body, length)) return false;
  if (channels != 1 && channels != 2) return false;
  if (bits != 8 && bits != 16) return false;
  // For example, 16-bit stereo needs 2 * 16 / 8 = 4 bytes per sample frame.
  if (block_align != channels * bits / 8) return false;
  if (rate < static_cast<std::uint32_t>(kMinWavSampleRate) || rate > static_cast<std::uint32_t>(kMaxWavSampleRate)) {
    return false;
  }
  layout.channels = channels;
  layout.sample_rate = static_cast<int>(rate);
  layout.bits_per_sample = bits;
  return true;
}

}  // namespace

std::optional<WavLayout> ReadWavLayout(const std::uint8_t* image, std::size_t size) {
  if (image == nullptr || size < 12) return std::nullopt;
  if (std::memcmp(image, "RIFF", 4) != 0 || std::memcmp(image + 8, "WAVE", 4) != 0) return std::nullopt;
  WavLayout layout;
  bool have_format = false;
  std::size_t position = 12;
  // The position never passes size, so this unsigned subtraction cannot wrap.
  while (size - position >= kChunkHeaderSize) {
    const std::uint8_t* header = image + position;
    const std::size_t body = position + kChunkHeaderSize;
    const std::size_t length = U32(header + 4);
    // Compared with the bytes that remain, because body + length could wrap where std::size_t has
    // 32 bits.
    if (length > size - body) return std::nullopt;
    // Only the first "fmt " chunk counts; later ones are skipped like unknown chunks.
    if (std::memcmp(header, "fmt ", 4) == 0 && !have_format) {
      if (!ReadFormat(image + body, length, layout)) return std::nullopt;
      have_format = true;
    } else if (std::memcmp(header, "data", 4) == 0) {
      if (!have_format) return std::nullopt;
      // An empty data chunk is accepted, with a data_size of 0.
      layout.data_offset = body;
      layout.data_size = length;
      layout.used_size = body + length;
      return layout;
    }
    // Chunks are padded to an even length; a missing pad byte at the very
    // end ends the walk.
    const std::size_t next = body + length + (length & 1);
    if (next > size) break;
    position = next;
  }
  return std::nullopt;
}

}  // namespace platform::detail
