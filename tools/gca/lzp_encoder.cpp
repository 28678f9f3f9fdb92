#include "tools/gca/lzp_encoder.h"

#include "framework/archive/gcf_format.h"
#include "tools/gca/range_encoder.h"

namespace gca {

LzpResult EncodeLzp(const std::uint8_t* data, std::uint32_t length, bool matches) {
  LzpResult result;
  RangeEncoder encoder;
  std::uint32_t literal_model[kLzpModelPositions];
  std::uint32_t match_model[kLzpModelPositions];
  for (int i = 0; i < kLzpModelPositions; ++i) literal_model[i] = match_model[i] = 2048;
  std::vector<std::int32_t> table(kLzpTableEntries, -1);

  std::uint32_t context = 0;
  std::uint32_t pos = 0;
  std::uint32_t pending = 0;  // literals since the last match
  auto advance = [&]() {
    table[context] = static_cast<std::int32_t>(pos);
    context = ((context << 8) | data[pos]) & 0xFFFF;
    ++pos;
  };

  while (pos < length) {
    std::uint32_t match = 0;
    if (matches && table[context] >= 0) {
      const auto from = static_cast<std::uint32_t>(table[context]);
      while (pos + match < length && data[from + match] == data[pos + match]) ++match;
    }
    if (match >= kLzpMinMatch) {
      encoder.EncodeInt(literal_model, kLzpModelPositions, kLzpModelShift, pending);
      encoder.EncodeInt(match_model, kLzpModelPositions, kLzpModelShift, match - kLzpMinMatch);
      pending = 0;
      for (std::uint32_t i = 0; i < match; ++i) advance();
    } else {
      result.literals.push_back(data[pos]);
      ++pending;
      advance();
    }
  }
  // The decoder reads a literal count whenever output is still missing, so
  // a block that ends with literals gives their count; one that ends with a
  // match (or is empty) needs nothing more.
  if (pending > 0) encoder.EncodeInt(literal_model, kLzpModelPositions, kLzpModelShift, pending);
  result.stream = encoder.Finish();
  return result;
}

}  // namespace gca
