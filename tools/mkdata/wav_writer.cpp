#include "tools/mkdata/wav_writer.h"

namespace mkdata {

Bytes EncodeWav(const std::vector<std::int16_t>& samples) {
  constexpr std::uint32_t kChannels = 1;
  constexpr std::uint32_t kBits = 16;
  constexpr std::uint32_t kBlockAlign = kChannels * kBits / 8;
  const auto data_size = static_cast<std::uint32_t>(samples.size()) * kBlockAlign;

  Bytes out;
  out.reserve(44 + data_size);
  PutText(out, "RIFF");
  PutLe32(out, 36 + data_size);
  PutText(out, "WAVE");
  PutText(out, "fmt ");
  PutLe32(out, 16);
  PutLe16(out, 1);  // PCM
  PutLe16(out, kChannels);
  PutLe32(out, kSampleRate);
  PutLe32(out, kSampleRate * kBlockAlign);
  PutLe16(out, kBlockAlign);
  PutLe16(out, kBits);
  PutText(out, "data");
  PutLe32(out, data_size);
  for (std::int16_t s : samples) PutLe16(out, static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace mkdata
