/*
 * Serialises mono samples into one in-memory WAV: a fixed 44-byte header, then the samples in
 * order.
 */
#include "tools/mkdata/wav_writer.h"

#include "tools/gca/le_bytes.h"
#include "tools/mkdata/byte_writer.h"

namespace mkdata {

Bytes EncodeWav(const std::vector<std::int16_t>& samples) {
  constexpr std::uint32_t kChannels = 1;
  constexpr std::uint32_t kBits = 16;
  constexpr std::uint32_t kBlockAlign = kChannels * kBits / 8;
  const auto data_size = static_cast<std::uint32_t>(samples.size()) * kBlockAlign;

  Bytes out;
  out.reserve(44 + data_size);
  PutText(out, "RIFF");
  // The RIFF size leaves out its own tag and size field, 8 bytes: 3 samples give 6 data bytes, 42
  // here, 50 in total.
  gca::AppendLe32(out, 36 + data_size);
  PutText(out, "WAVE");
  PutText(out, "fmt ");
  gca::AppendLe32(out, 16);
  gca::AppendLe16(out, 1);  // PCM
  gca::AppendLe16(out, kChannels);
  gca::AppendLe32(out, kSampleRate);
  gca::AppendLe32(out, kSampleRate * kBlockAlign);
  gca::AppendLe16(out, kBlockAlign);
  gca::AppendLe16(out, kBits);
  PutText(out, "data");
  gca::AppendLe32(out, data_size);
  // The cast keeps the bit pattern, so -1 is stored as FF FF.
  for (std::int16_t s : samples) gca::AppendLe16(out, static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace mkdata
