/*
 * Converts through iconv into a buffer sized for the worst case, then trims it to what was
 * written.
 */
#include "shift_jis_fixture.h"

#include <gtest/gtest.h>
#include <iconv.h>

std::string Utf8Of(const std::string& sjis) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  std::string in = sjis;
  // One Shift-JIS byte can become three in UTF-8, as a half-width kana does.
  std::string out(in.size() * 3 + 1, '\0');
  char* src = in.data();
  char* dst = out.data();
  std::size_t src_left = in.size();
  std::size_t dst_left = out.size();
  const std::size_t result = iconv(cd, &src, &src_left, &dst, &dst_left);
  iconv_close(cd);
  EXPECT_NE(result, static_cast<std::size_t>(-1)) << "not valid Shift-JIS";
  out.resize(static_cast<std::size_t>(dst - out.data()));
  return out;
}
