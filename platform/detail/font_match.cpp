/*
 * Asks fontconfig for the outline font nearest to a face name with Japanese wanted, then checks
 * that the answer really covers Japanese before giving out its path and index.
 */
#include "platform/detail/font_match.h"

#include <fontconfig/fontconfig.h>

namespace platform::detail {
namespace {

const FcChar8* Text(const char* text) { return reinterpret_cast<const FcChar8*>(text); }

}  // namespace

FontFile FindJapaneseFont(const std::string& face_utf8) {
  if (FcInit() != FcTrue) return {};
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return {};
  FcPatternAddString(pattern, FC_FAMILY, Text(face_utf8.c_str()));
  FcLangSet* japanese = FcLangSetCreate();
  FcLangSetAdd(japanese, Text("ja"));
  FcPatternAddLangSet(pattern, FC_LANG, japanese);
  // Windows faces are outline fonts; a bitmap-only font cannot be scaled.
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  // Both substitutions must come before the match: they add the configuration's aliases and the
  // defaults to the pattern.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);

  FontFile file;
  FcResult result = FcResultNoMatch;
  // The match is only the nearest font, which may lack Japanese, hence the language test below.
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match != nullptr) {
    FcLangSet* covered = nullptr;
    FcChar8* path = nullptr;
    if (FcPatternGetLangSet(match, FC_LANG, 0, &covered) == FcResultMatch &&
        FcLangSetHasLang(covered, Text("ja")) == FcLangEqual &&
        FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
      // Copied into the string because path points into match, which is destroyed next.
      file.path = reinterpret_cast<const char*>(path);
      if (FcPatternGetInteger(match, FC_INDEX, 0, &file.index) != FcResultMatch) file.index = 0;
    }
    FcPatternDestroy(match);
  }
  FcLangSetDestroy(japanese);
  FcPatternDestroy(pattern);
  return file;
}

void CloseFontMatching() { FcFini(); }

}  // namespace platform::detail
