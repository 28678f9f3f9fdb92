#include "framework/util/sjis.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

// glibc's code page 932 converter as the judge of which bytes form one
// character.
class Cp932 {
 public:
  Cp932() : cd_(iconv_open("UTF-32LE", "CP932")) {}
  ~Cp932() {
    if (Ready()) iconv_close(cd_);
  }
  bool Ready() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // The bytes convert completely into exactly one UTF-32 unit.
  bool IsOneCharacter(std::string bytes) {
    char out[16];
    char* in_ptr = bytes.data();
    char* out_ptr = out;
    std::size_t in_left = bytes.size();
    std::size_t out_left = sizeof out;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    const std::size_t result = iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left);
    return result != static_cast<std::size_t>(-1) && in_left == 0 && out_ptr - out == 4;
  }
  bool IsPair(int first, int second) {
    return IsOneCharacter({static_cast<char>(first), static_cast<char>(second)});
  }

 private:
  iconv_t cd_;
};

// Lead bytes that code page 932 has but the byte classes leave out: they
// count as single bytes here.
bool IsUncountedLead(int b) { return b >= 0xF6 && b <= 0xFC; }

TEST(Sjis, ByteClassesAgreeWithCodePage932) {
  Cp932 cp932;
  ASSERT_TRUE(cp932.Ready());
  std::array<bool, 256> leads_some_pair{};
  std::array<bool, 256> ends_some_pair{};
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      if (!cp932.IsPair(first, second)) continue;
      leads_some_pair[first] = true;
      if (!IsUncountedLead(first)) ends_some_pair[second] = true;
    }
  }
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    // Every byte that begins a character pair is a lead byte (but for the
    // uncounted ones), and no lead byte is a character of its own; some lead
    // bytes (whole unassigned rows) begin no character at all.
    if (leads_some_pair[b] && !IsUncountedLead(b)) {
      EXPECT_EQ(SjisIsLeadByte(b), 1);
    }
    if (SjisIsLeadByte(b) != 0) {
      EXPECT_FALSE(cp932.IsOneCharacter({static_cast<char>(b)}));
    }
    EXPECT_EQ(SjisIsTrailByte(b), ends_some_pair[b] ? 1 : 0);
  }
  for (int b = 0xF6; b <= 0xFC; ++b) {
    EXPECT_TRUE(leads_some_pair[b]) << b;
    EXPECT_EQ(SjisIsLeadByte(b), 0) << b;
  }
}

TEST(Sjis, ByteClassesLookAtTheLowByteOnly) {
  EXPECT_EQ(SjisIsLeadByte(0x181), 1);
  EXPECT_EQ(SjisIsLeadByte(-0x7F), 1);  // 0x...81
  EXPECT_EQ(SjisIsTrailByte(0x7F40), 1);
  EXPECT_EQ(SjisIsTrailByte(0x17F), 0);
}

TEST(Sjis, FindLastCharStepsOverEveryPairCodePage932Forms) {
  Cp932 cp932;
  ASSERT_TRUE(cp932.Ready());
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    for (int second = 1; second < 256; ++second) {
      const char text[] = {static_cast<char>(lead), static_cast<char>(second), 0};
      if (!IsUncountedLead(lead) && cp932.IsPair(lead, second)) {
        // One character: its second byte is not found on its own.
        ASSERT_EQ(SjisFindLastChar(text, second), lead == second ? 0 : -1) << lead << ' ' << second;
      } else if (SjisIsLeadByte(lead) == 0 || SjisIsTrailByte(second) == 0) {
        ASSERT_EQ(SjisFindLastChar(text, second), 1) << lead << ' ' << second;
      }
    }
  }
}

TEST(Sjis, FindLastCharTable) {
  struct Case {
    const char* name;
    std::string text;
    int c;
    int expected;
  };
  const Case cases[] = {
      {"last of several", "a\\b\\c", '\\', 3},
      {"second byte of a pair", "\x95\x5C\x41", '\\', -1},
      {"after a pair", "\x95\x5C\\x", '\\', 2},
      {"search for the terminator", "\x81", 0, 1},
      {"lead byte before the terminator stays single", "a\x81", '\x81', 1},
      {"empty text", "", '\\', -1},
      {"empty text, terminator", "", 0, 0},
      {"uncounted lead byte is single", "\xF6\x5C", '\\', 1},
      {"katakana is single", "\xB1\x5C", '\\', 1},
      {"lead byte before a non-trail byte", "\x81\x20\\", '\\', 2},
      {"lead pair then lead pair", "\x81\x81\x81\x5C", '\\', -1},
      {"search for a lead byte", "\x81\x40\x81", '\x81', 2},
      {"value above a byte compares its low byte", "ab", 0x162, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SjisFindLastChar(c.text.c_str(), c.c), c.expected);
  }
  EXPECT_EQ(SjisFindLastChar(nullptr, '\\'), -1);
}

}  // namespace
