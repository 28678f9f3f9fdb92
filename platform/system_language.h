#pragma once
// The system's default language.

namespace platform {

// True when the user's locale is Japanese: in the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty, the language part (before
// "_", "." or "@") is "ja". No locale at all is the "C" locale, which is not
// Japanese.
bool SystemLanguageIsJapanese();

}  // namespace platform
