/*
 * Checks that LC_ALL decides before LC_MESSAGES and LC_MESSAGES before LANG, and that the deciding
 * variable must name exactly the language ja. Each row sets up all three variables, asks once, and
 * has the old values restored before the next row.
 */
#include "platform/system_language.h"

#include <gtest/gtest.h>

#include "tests/platform/system_fixture.h"

namespace {

TEST(SystemLanguage, JapaneseWhenTheFirstSetLocaleVariableNamesTheLanguageJa) {
  // A null leaves the variable unset. The first variable that names a locale ends the search, so C
  // in LC_ALL gives false even with ja_JP.UTF-8 in LANG. After ja only the end, "_", "." or "@"
  // may follow: jam_XX and jav fail.
  const struct {
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    bool japanese;
  } cases[] = {
      {nullptr, nullptr, "ja_JP.UTF-8", true},
      {nullptr, nullptr, "ja", true},
      {nullptr, nullptr, "ja_JP.eucJP", true},
      {nullptr, nullptr, "ja.UTF-8", true},
      {nullptr, nullptr, "ja@x", true},
      {nullptr, nullptr, "jam_XX", false},
      {nullptr, nullptr, "jav", false},
      {nullptr, nullptr, "j", false},
      {nullptr, nullptr, "JA_JP.UTF-8", false},
      {nullptr, nullptr, "C", false},
      {nullptr, nullptr, "en_US", false},
      {nullptr, nullptr, "en_US.UTF-8", false},
      {nullptr, nullptr, "POSIX", false},
      {nullptr, nullptr, nullptr, false},
      {nullptr, nullptr, "", false},
      {"ja_JP.UTF-8", nullptr, "en_US", true},
      {"C", nullptr, "ja_JP.UTF-8", false},
      {nullptr, "ja_JP.UTF-8", "en_US", true},
      {nullptr, "en_US", "ja_JP.UTF-8", false},
      {"", "", "ja_JP.UTF-8", true},
      {"", "C", "ja", false},
      {"jam_XX", nullptr, "ja_JP.UTF-8", false},
      {nullptr, "ja@x", "C", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "LC_ALL=" << (c.lc_all ? c.lc_all : "(unset)")
                                    << " LC_MESSAGES=" << (c.lc_messages ? c.lc_messages : "(unset)")
                                    << " LANG=" << (c.lang ? c.lang : "(unset)"));
    // Null entries need a guard too, or the locale of whoever runs the test would leak into the
    // row.
    const ScopedEnv lc_all("LC_ALL", c.lc_all);
    const ScopedEnv lc_messages("LC_MESSAGES", c.lc_messages);
    const ScopedEnv lang("LANG", c.lang);
    EXPECT_EQ(platform::SystemLanguageIsJapanese(), c.japanese);
  }
}

}  // namespace
