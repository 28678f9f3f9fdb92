#include "platform/sjis_text.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// Runs iconv over the whole input, skipping one input byte wherever the
// input holds no valid character (or one the target cannot hold).
std::string Convert(const char* from, const char* to, const char* text) {
  std::string out;
  if (text == nullptr) return out;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return out;
  char* in = const_cast<char*>(text);
  std::size_t in_left = std::strlen(text);
  char buffer[256];
  while (in_left > 0) {
    char* dst = buffer;
    std::size_t dst_left = sizeof buffer;
    const std::size_t result = iconv(cd, &in, &in_left, &dst, &dst_left);
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // EILSEQ or EINVAL (a truncated character at the end): drop one byte.
      ++in;
      --in_left;
    }
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  iconv_close(cd);
  return out;
}

}  // namespace

std::string SjisToUtf8(const char* sjis) { return Convert("CP932", "UTF-8", sjis); }

std::string Utf8ToSjis(const char* utf8) { return Convert("UTF-8", "CP932", utf8); }

}  // namespace platform
