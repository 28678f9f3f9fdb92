/*
 * Converts Shift-JIS text to UTF-8 and unpacks each sequence into one code point.
 */
#include "platform/detail/code_points.h"

#include "platform/sjis_text.h"

namespace platform::detail {

std::u32string SjisCodePoints(const char* sjis) {
  // UTF-8 as iconv writes it, which is always well formed.
  const std::string utf8 = SjisToUtf8(sjis);
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The mask drops the length bits of the lead byte. For E3 81 82 it leaves 3, and the two
    // following bytes make it 0x3042.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length && i + k < utf8.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    out.push_back(code);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

}  // namespace platform::detail
